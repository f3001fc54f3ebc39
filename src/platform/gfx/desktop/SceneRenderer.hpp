// The 3D pass: every mesh renderer lit by the scene's light as its camera sees it, the soft
// shadows under loose objects, then see-through objects from the back to the front.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/MeshData.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/gfx/desktop/GlMesh.hpp"
#include "platform/gfx/desktop/GlProgram.hpp"

namespace varnok {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into the current viewport, whose width over height is `aspect`.
  void draw(const SceneDrawList& scene, float aspect);

 private:
  struct Kept {
    uint64_t key = 0;
    MeshData mesh;
    Bounds bounds;
    std::unique_ptr<GlMesh> gpu;
    uint64_t lastFrame = 0;
  };
  Kept& kept(const SceneItem& item);
  void drawItem(const SceneItem& item);
  void drawShadows(const SceneDrawList& scene, const Mat4& viewProjection);
  void setView(GlProgram& program, const SceneView& view, const Mat4& viewProjection);
  void drawAll(const std::vector<const SceneItem*>& items);

  GlProgram matte_;
  GlProgram shiny_;
  GlProgram* inUse_ = nullptr;
  GlProgram shadowProgram_;
  GLuint shadowArray_ = 0, shadowBuffer_ = 0;
  std::unordered_map<uint64_t, Kept> meshes_;
  uint64_t frame_ = 0;
};

}  // namespace varnok
