// Meshes are built on first sight and kept by renderer while their key stays the same; a mesh
// not drawn for a few seconds is freed. Depth decides what is in front; nothing is culled.
#include "platform/gfx/desktop/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/BlobShadows.hpp"
#include "platform/gfx/ColliderMesh.hpp"
#include "platform/gfx/Mat4.hpp"
#include "platform/gfx/desktop/Shaders.hpp"

namespace varnok {

namespace {

constexpr uint64_t kKeepFrames = 300;
constexpr float kHazeStart = 30, kHazeEnd = 160;

struct Finish {
  float specular, shininess, metal;
};

Finish finishOf(MeshRenderer::Material m) {
  switch (m) {
    case MeshRenderer::Material::glossy: return {0.55f, 48, 0};
    case MeshRenderer::Material::metal: return {0.9f, 64, 1};
    case MeshRenderer::Material::matte: break;
  }
  return {0.06f, 8, 0};
}

Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Two axes across the surface normal, for the shadow's square.
void across(Vec3 normal, Vec3& a, Vec3& b) {
  Vec3 helper = std::fabs(normal.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  a = Vec3::cross(normal, helper).normalized();
  b = Vec3::cross(normal, a).normalized();
}

}  // namespace

SceneRenderer::SceneRenderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      shadowProgram_(shaders::kShadowVertex, shaders::kShadowFragment) {
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &shadowArray_);
  glBindVertexArray(shadowArray_);
  glGenBuffers(1, &shadowBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  meshes_.clear();
  glDeleteBuffers(1, &shadowBuffer_);
  glDeleteVertexArrays(1, &shadowArray_);
}

SceneRenderer::Kept& SceneRenderer::kept(const SceneItem& item) {
  Kept& k = meshes_[item.serial];
  if (!k.gpu || k.key != item.meshKey) {
    k.key = item.meshKey;
    k.mesh = rendererMesh(*item.renderer);
    k.gpu = k.mesh.empty() ? nullptr : std::make_unique<GlMesh>(k.mesh);
  }
  k.lastFrame = frame_;
  return k;
}

void SceneRenderer::setView(const SceneView& view, const Mat4& viewProjection) {
  meshProgram_.use();
  meshProgram_.set("uViewProjection", viewProjection);
  meshProgram_.set("uEye", view.eye);
  meshProgram_.set("uLightDirection", view.lightDirection);
  meshProgram_.set("uLightColor", scaled(view.lightColor, view.lightIntensity));
  meshProgram_.set("uAmbient", view.ambient);
  meshProgram_.set("uHaze", view.background);
  meshProgram_.set("uHazeStart", kHazeStart);
  meshProgram_.set("uHazeEnd", std::max(kHazeEnd, kHazeStart + 1));
}

void SceneRenderer::drawItem(const SceneItem& item) {
  Kept& k = kept(item);
  if (!k.gpu) return;
  Finish f = finishOf(item.material);
  meshProgram_.set("uPlacement", Mat4::placement(item.position, item.rotation));
  meshProgram_.set("uColor", item.color);
  meshProgram_.set("uSpecular", f.specular);
  meshProgram_.set("uShininess", f.shininess);
  meshProgram_.set("uMetal", f.metal);
  k.gpu->draw();
}

void SceneRenderer::drawShadows(const SceneDrawList& scene, const Mat4& viewProjection) {
  std::vector<BlobShadow> blobs = blobShadows(scene, [&](const SceneItem& item) -> const MeshData* {
    Kept& k = kept(item);
    return k.gpu ? &k.mesh : nullptr;
  });
  if (blobs.empty()) return;
  shadowProgram_.use();
  shadowProgram_.set("uViewProjection", viewProjection);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2, -2);
  glBindVertexArray(shadowArray_);
  for (const BlobShadow& blob : blobs) {
    Vec3 a, b;
    across(blob.normal, a, b);
    shadowProgram_.set("uCentre", blob.position + blob.normal * 0.002f);
    shadowProgram_.set("uAxisA", a * blob.radius);
    shadowProgram_.set("uAxisB", b * blob.radius);
    shadowProgram_.set("uStrength", blob.strength);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::draw(const SceneDrawList& scene, float aspect) {
  ++frame_;
  if (scene.view.hasCamera) {
    const SceneView& view = scene.view;
    Mat4 viewProjection = Mat4::perspective(view.fov, aspect, std::max(view.near, 0.001f),
                                            std::max(view.far, view.near + 0.01f)) *
                          Mat4::view(view.eye, view.rotation);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    setView(view, viewProjection);
    std::vector<const SceneItem*> seeThrough;
    for (const SceneItem& item : scene.items) {
      if (item.color.a < 0.999f) seeThrough.push_back(&item);
      else drawItem(item);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawShadows(scene, viewProjection);
    std::sort(seeThrough.begin(), seeThrough.end(), [&](const SceneItem* a, const SceneItem* b) {
      return Vec3::distance(a->position, view.eye) > Vec3::distance(b->position, view.eye);
    });
    meshProgram_.use();
    for (const SceneItem* item : seeThrough) drawItem(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
  }
  std::erase_if(meshes_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace varnok
