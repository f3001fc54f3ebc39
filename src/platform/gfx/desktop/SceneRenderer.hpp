// The 3D pass: the key light's shadow map, every mesh renderer lit per fragment as its camera
// sees it, the backdrop where nothing else was drawn, soft contact shadows under loose objects,
// then see-through objects from the back to the front.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gfx/BlobShadows.hpp"
#include "platform/gfx/GraphicsQuality.hpp"
#include "platform/gfx/MeshData.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/gfx/ShadowFrame.hpp"
#include "platform/gfx/desktop/GlMesh.hpp"
#include "platform/gfx/desktop/GlProgram.hpp"
#include "platform/gfx/desktop/RenderTarget.hpp"
#include "platform/gfx/desktop/ShadowMap.hpp"
#include "platform/gfx/desktop/SurfaceAtlas.hpp"

namespace varnok {

class SceneRenderer {
 public:
  struct Kept {
    uint64_t key = 0;
    MeshData mesh;
    Bounds bounds;
    std::unique_ptr<GlMesh> gpu;
    uint64_t lastFrame = 0;
  };
  struct Drawn {
    const SceneItem* item;
    Kept* kept;
    Bounds world;
    bool still = false;  // unchanged for kStillFrames frames
  };

  explicit SceneRenderer(const QualitySettings& quality);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into `into` (bound, its whole size). What has stood still for a moment is drawn into
  // `still` only when it changes, and copied from there; what moves is drawn over it every frame.
  void draw(const SceneDrawList& scene, RenderTarget& into, RenderTarget& still);
  // Something has stopped moving but not yet joined the still picture: the next frames must
  // be drawn even if they look the same.
  bool settling() const;
  // Makes a little more of what the 3D pass needs ahead of its first frame (a program, the
  // shadow map or a surface layer); false when everything is made. Called after a frame is
  // shown: a first frame without a camera (the splash) waits for none of it.
  bool prepareAhead();
  // Draws a small made-up scene of every kind of item once, off screen, and waits for the
  // driver: one that compiles its pipelines on first use (SwiftShader, some phone GPUs) does it
  // here instead of in the first game's frames.
  void warmUp();

 private:
  struct Seen {
    uint64_t look = 0;  // placement, mesh and colours
    int unchangedFrames = 0;
    uint64_t lastFrame = 0;
  };
  // Makes the next program or the shadow map not made yet; false when all are.
  bool makeNextPart();
  void makeShadowMap();
  Kept& kept(const SceneItem& item);
  std::vector<Drawn> gather(const SceneDrawList& scene);
  void markStill(std::vector<Drawn>& drawn);
  uint64_t stillSignature(const std::vector<Drawn>& drawn, const SceneView& view,
                          const RenderTarget& still) const;
  void drawStill(const SceneDrawList& scene, const std::vector<Drawn>& drawn,
                 const Mat4& viewProjection, const std::vector<BlobShadow>& blobs,
                 RenderTarget& still);
  void beginLitPass(const SceneView& view, const Mat4& viewProjection);
  void endLitPass();
  void drawShadowMap(const std::vector<Drawn>& drawn, const SceneView& view);
  void setView(GlProgram& program, const SceneView& view, const Mat4& viewProjection);
  void drawItem(const Drawn& d);
  void drawBackdrop(const SceneView& view, float aspect);
  void drawDots(const SceneDrawList& scene, const Mat4& viewProjection);
  void followBalls(const SceneDrawList& scene, const std::vector<Drawn>& drawn);
  void drawBlobShadows(const std::vector<BlobShadow>& blobs, const Mat4& viewProjection,
                       bool stillOnes);

  QualitySettings quality_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> marked_;  // the lit program with pits and padded edges
  std::unique_ptr<GlProgram> depth_;
  std::unique_ptr<GlProgram> backdrop_;
  std::unique_ptr<GlProgram> blobProgram_;
  std::unique_ptr<GlProgram> sparkProgram_;
  GlProgram* inUse_ = nullptr;
  GLuint quadArray_ = 0, quadBuffer_ = 0;
  SurfaceAtlas surfaces_;
  std::unique_ptr<ShadowMap> shadowMap_;
  bool shadowMapTried_ = false;
  ShadowFrame shadowFrame_;
  uint64_t shadowSignature_ = 0;
  uint64_t stillSignature_ = 0;
  std::unordered_map<uint64_t, Seen> seen_;
  std::unordered_set<uint64_t> stillSerials_;  // this frame's still renderers
  struct TrailPoint {
    double time;
    Vec3 position;
  };
  struct Trail {
    std::vector<TrailPoint> points;
    Color color;
    float radius = 0.1f;
  };
  std::unordered_map<uint64_t, Trail> trails_;  // by the ball's renderer
  std::unordered_map<uint64_t, Kept> meshes_;
  uint64_t frame_ = 0;
};

}  // namespace varnok
