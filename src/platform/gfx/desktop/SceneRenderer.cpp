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

constexpr uint64_t kMeshKeepFrames = 300;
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
    : matte_(shaders::kMeshVertex, shaders::kMatteFragment),
      shiny_(shaders::kMeshVertex, shaders::kShinyFragment),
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
    k.bounds = k.mesh.bounds();
    k.gpu = k.mesh.empty() ? nullptr : std::make_unique<GlMesh>(k.mesh);
  }
  k.lastFrame = frame_;
  return k;
}

void SceneRenderer::setView(GlProgram& program, const SceneView& view, const Mat4& viewProjection) {
  program.use();
  program.set("uViewProjection", viewProjection);
  program.set("uEye", view.eye);
  program.set("uLightDirection", view.lightDirection);
  program.set("uLightColor", scaled(view.lightColor, view.lightIntensity));
  program.set("uAmbient", view.ambient);
  program.set("uHaze", view.background);
  program.set("uHazeStart", kHazeStart);
  program.set("uHazeEnd", std::max(kHazeEnd, kHazeStart + 1));
}

void SceneRenderer::drawItem(const SceneItem& item) {
  Kept& k = kept(item);
  if (!k.gpu) return;
  Finish f = finishOf(item.material);
  GlProgram& program = item.material == MeshRenderer::Material::matte ? matte_ : shiny_;
  if (inUse_ != &program) {
    program.use();
    inUse_ = &program;
  }
  program.set("uPlacement", Mat4::placement(item.position, item.rotation));
  program.set("uColor", item.color);
  program.set("uSpecular", f.specular);
  program.set("uMetal", f.metal);
  if (k.mesh.closed) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  k.gpu->draw();
}

void SceneRenderer::drawAll(const std::vector<const SceneItem*>& items) {
  for (const SceneItem* item : items) drawItem(*item);
}

void SceneRenderer::drawShadows(const SceneDrawList& scene, const Mat4& viewProjection) {
  std::vector<BlobShadow> blobs = blobShadows(scene, [&](const SceneItem& item) {
    Kept& k = kept(item);
    return k.gpu ? ShadowMesh{&k.mesh, k.bounds} : ShadowMesh{};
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
    // Meshes wind counter-clockwise seen from outside; the view's mirroring of z (the world is
    // left-handed) makes that clockwise on the screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    setView(matte_, view, viewProjection);
    setView(shiny_, view, viewProjection);
    inUse_ = nullptr;
    // Opaque things nearest first, so hidden fragments fail the depth test before shading;
    // see-through ones farthest first, over everything opaque.
    std::vector<const SceneItem*> opaque, seeThrough;
    for (const SceneItem& item : scene.items) (item.color.a < 0.999f ? seeThrough : opaque).push_back(&item);
    auto distance = [&](const SceneItem* item) { return Vec3::distance(item->position, view.eye); };
    std::sort(opaque.begin(), opaque.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    std::sort(seeThrough.begin(), seeThrough.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });
    drawAll(opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    drawShadows(scene, viewProjection);
    inUse_ = nullptr;
    drawAll(seeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
  std::erase_if(meshes_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > kMeshKeepFrames; });
}

}  // namespace varnok
