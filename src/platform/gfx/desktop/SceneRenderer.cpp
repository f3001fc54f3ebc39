// Meshes are built on first sight and kept by renderer while their key stays the same; a mesh
// not drawn for a few seconds is freed. Depth decides what is in front; nothing is culled. The
// shadow map is drawn again only when a caster, its mesh or the light has moved.
#include "platform/gfx/desktop/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/DebugLog.hpp"
#include "platform/gfx/BlobShadows.hpp"
#include "platform/gfx/ColliderMesh.hpp"
#include "platform/gfx/Mat4.hpp"
#include "platform/gfx/SurfaceTextures.hpp"
#include "platform/gfx/desktop/PictureSignature.hpp"
#include "platform/gfx/desktop/Shaders.hpp"

namespace varnok {

namespace {

// Draws a 3D scene in two layers: items whose look has stayed the same for a while go into a kept
// picture, which is copied each frame with the rest drawn over it. draw() leads: gather() finds or
// builds the meshes, markStill() splits the items, and a changed stillSignature() runs
// drawShadowMap() and then drawStill(). drawItem() relies on the GL state and uniforms set by
// beginLitPass(). inUse_ remembers the bound program, so code that binds another must update or
// clear it. makeNextPart() makes the programs and the shadow map one at a time, in draw() at the
// latest.
constexpr uint64_t kMeshKeepFrames = 300;
constexpr float kHazeStart = 30, kHazeEnd = 160;
constexpr int kSurfaceTextureSize = 128;
// With the shadow map on, a blob only darkens where an object is about to touch the ground.
constexpr float kContactHeight = 0.6f;
// Frames an object must keep its place and looks to join the still picture.
constexpr int kStillFrames = 12;
// The trail: how far back it reaches, and how fast a ball must go to leave one.
constexpr double kTrailSeconds = 0.22;
constexpr float kTrailSpeed = 2.5f;

struct Finish {
  float specular, shininess, metal;
};

// A glossy or metal material decides alone and the surface is not looked at: a glossy rubber item
// gets shininess 48, not the 24 of rubber.
Finish finishOf(MeshRenderer::Material m, MeshRenderer::Surface s) {
  using Surface = MeshRenderer::Surface;
  if (m == MeshRenderer::Material::glossy) return {0.6f, 48, 0};
  if (m == MeshRenderer::Material::metal) return {0.9f, 64, 1};
  switch (s) {
    case Surface::wood: return {0.18f, 18, 0};
    case Surface::felt: return {0.02f, 4, 0};
    case Surface::grass: return {0.04f, 6, 0};
    case Surface::metal: return {0.8f, 40, 0.8f};
    case Surface::cardboard: return {0.05f, 6, 0};
    case Surface::rubber: return {0.3f, 24, 0};
    case Surface::automatic:
    case Surface::plain: break;
  }
  // Reached by automatic and plain, which break out of the switch.
  return {0.1f, 12, 0};
}

// Alpha is left as it is, and the scaled channels are not clamped, so an intensity above 1 can
// push them past 1.
Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// Two axes across the surface normal, for the shadow's square.
void across(Vec3 normal, Vec3& a, Vec3& b) {
  // The helper must not be parallel to the normal, or the cross product is zero and cannot be
  // normalized. For flat ground, normal {0, 1, 0}, the x axis is taken; for a wall, normal {1, 0,
  // 0}, the y axis.
  Vec3 helper = std::fabs(normal.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  a = Vec3::cross(normal, helper).normalized();
  b = Vec3::cross(normal, a).normalized();
}

// The lines put before the shader source: 4 taps with marks give SHADOW_TAPS 4 and SHAPE_MARKS 1,
// each on its own line.
std::string defines(int shadowTaps, bool marks) {
  return "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define SHAPE_MARKS " +
         (marks ? "1" : "0") + "\n";
}

// Judges by the longer horizontal side alone: a plate 3 long, 0.5 deep and 0.1 high counts, a slab
// exactly 2 wide does not.
bool isFlatWide(const Bounds& b) {
  return b.max.y - b.min.y < 0.4f && std::max(b.max.x - b.min.x, b.max.z - b.min.z) > 2.0f;
}

// Picks the program in drawItem(): an edge colour with some alpha or a pit with a radius needs the
// marked one, the rest take the plain one.
bool needsMarks(const SceneItem& item) { return item.edge.a > 0 || item.pit.radius > 0; }

std::unique_ptr<GlProgram> compiled(int shadowTaps, bool marks) {
  std::string head = defines(shadowTaps, marks);
  return std::make_unique<GlProgram>(shaders::compose(head, shaders::kMeshVertex).c_str(),
                                     shaders::compose(head, shaders::kLitFragment).c_str());
}

// A driver that refuses the shadowed program still gets lit surfaces, without the map.
std::unique_ptr<GlProgram> litProgram(QualitySettings& quality, bool marks) {
  // Works on the caller's settings: a refusal sets the map size to 0 there, so the next program
  // skips the shadowed attempt and makeShadowMap() makes no map.
  if (quality.shadowMapSize > 0) {
    try {
      return compiled(quality.shadowTaps, marks);
    } catch (const std::runtime_error& e) {
      debugLog(std::string("lit shader with shadows refused, drawing without the shadow map: ") +
               e.what());
      quality.shadowMapSize = 0;
    }
  }
  // Nothing catches a failure here: if the program without shadows is refused too, the exception
  // goes on to the caller.
  return compiled(0, marks);
}

}  // namespace

SceneRenderer::SceneRenderer(const QualitySettings& quality)
    : quality_(quality), surfaces_(kSurfaceTextureSize, quality.mipmaps) {
  // Two triangles covering the square from -1 to 1. The backdrop, the blob shadows and the dots
  // all draw these same six vertices.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &quadArray_);
  glBindVertexArray(quadArray_);
  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

// Makes at most one part per call, the first one still missing, and returns true even for the
// last; the call after that returns false. If making a program throws, its pointer stays null and
// the next call tries that program again.
bool SceneRenderer::makeNextPart() {
  // The lit programs first: one the driver refuses turns the shadow map off.
  if (!lit_) lit_ = litProgram(quality_, false);
  else if (!marked_) marked_ = litProgram(quality_, true);
  else if (!depth_)
    depth_ = std::make_unique<GlProgram>(shaders::compose("", shaders::kDepthVertex).c_str(),
                                         shaders::compose("", shaders::kDepthFragment).c_str());
  else if (!backdrop_)
    backdrop_ =
        std::make_unique<GlProgram>(shaders::compose("", shaders::kBackdropVertex).c_str(),
                                    shaders::compose("", shaders::kBackdropFragment).c_str());
  else if (!blobProgram_)
    blobProgram_ = std::make_unique<GlProgram>(shaders::kShadowVertex, shaders::kShadowFragment);
  else if (!sparkProgram_)
    sparkProgram_ = std::make_unique<GlProgram>(shaders::kShadowVertex, shaders::kSparkFragment);
  else if (!shadowMapTried_) makeShadowMap();
  else return false;
  return true;
}

void SceneRenderer::makeShadowMap() {
  // Set before anything can fail: without it a map that is switched off or refused would be tried
  // forever by the loop in draw().
  shadowMapTried_ = true;
  if (quality_.shadowMapSize <= 0) return;
  shadowMap_ = std::make_unique<ShadowMap>(quality_.shadowMapSize);
  if (!shadowMap_->complete()) {
    debugLog("the shadow map cannot be drawn on this GL driver: soft round shadows under loose "
             "objects only");
    // A null map is what drawShadowMap() tests to leave the shadow pass out.
    shadowMap_.reset();
  }
}

// The surface layers start only once makeNextPart() has nothing left, because || stops at the
// first true. Each call thus does one step of work.
bool SceneRenderer::prepareAhead() { return makeNextPart() || surfaces_.makeNextLayer(); }

// The GL deletes here need the context current, so the renderer must go before the context does.
SceneRenderer::~SceneRenderer() {
  meshes_.clear();
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteVertexArrays(1, &quadArray_);
}

// Finds the item's entry or creates it, and rebuilds the mesh when the key differs. An empty mesh
// leaves gpu null, which callers must check before drawing. Stamping the frame is what keeps the
// entry from being freed at the end of draw().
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

std::vector<SceneRenderer::Drawn> SceneRenderer::gather(const SceneDrawList& scene) {
  std::vector<Drawn> out;
  out.reserve(scene.items.size());
  for (const SceneItem& item : scene.items) {
    Kept& k = kept(item);
    // Keeps pointers to the item and to the map entry. The scene must outlive the list, and
    // meshes_ must stay a container whose elements do not move on insertion, since kept() is
    // called again for the blob shadows.
    if (k.gpu) out.push_back({&item, &k, placedBounds(k.bounds, item.position, item.rotation)});
  }
  return out;
}

void SceneRenderer::drawShadowMap(const std::vector<Drawn>& drawn, const SceneView& view) {
  // Cleared first, so that without a map no frame from earlier is used. Between calls the frame
  // stays, and moving items are lit with the same map as the kept picture.
  shadowFrame_ = {};
  if (!shadowMap_) return;
  std::vector<Bounds> boxes;
  // Sums up what the depth image depends on: the light's direction and each caster's mesh and
  // placement. The camera is left out, so turning it redraws the kept picture but not the map.
  uint64_t casters = signature::kSeed;
  signature::mix(casters, &view.lightDirection, sizeof view.lightDirection);
  for (const Drawn& d : drawn) {
    // Only still items cast into the map, and only from alpha 0.5 up: 0.5 casts, 0.49 does not.
    // The drawing loop below must use the same test, or the signature would no longer describe the
    // map.
    if (!d.still || d.item->color.a < 0.5f) continue;
    boxes.push_back(d.world);
    signature::mix(casters, &d.item->serial, sizeof d.item->serial);
    signature::mix(casters, &d.item->meshKey, sizeof d.item->meshKey);
    signature::mix(casters, &d.item->position, sizeof d.item->position);
    signature::mix(casters, &d.item->rotation, sizeof d.item->rotation);
  }
  shadowFrame_ = fitShadowFrame(view.lightDirection, boxes);
  // The frame has been fitted again by now, but from equal casters, so the depth already in the
  // map still matches it.
  if (!shadowFrame_.valid || casters == shadowSignature_) return;
  shadowSignature_ = casters;
  shadowMap_->begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that a lit surface does not shadow
  // itself in stripes.
  glPolygonOffset(1.5f, 2.0f);
  depth_->use();
  depth_->set("uLightViewProjection", shadowFrame_.viewProjection);
  for (const Drawn& d : drawn) {
    if (!d.still || d.item->color.a < 0.5f) continue;
    depth_->set("uPlacement", Mat4::placement(d.item->position, d.item->rotation));
    d.kept->gpu->draw();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowMap_->end();
}

// Uniforms belong to one program, so this runs for both lit programs in every pass. It leaves the
// given program bound without telling inUse_.
void SceneRenderer::setView(GlProgram& program, const SceneView& view, const Mat4& viewProjection) {
  program.use();
  program.set("uViewProjection", viewProjection);
  program.set("uShadowLookup", shadowFrame_.lookup);
  program.set("uShadowOn", shadowFrame_.valid ? 1.0f : 0.0f);
  program.set("uEye", view.eye);
  // The light's direction points away from the light; the shader gets the unit vector towards it.
  program.set("uToLight", (view.lightDirection * -1.0f).normalized());
  program.set("uLightColor", rgb(scaled(view.lightColor, view.lightIntensity)));
  program.set("uSky", rgb(view.skyAmbient));
  program.set("uGround", rgb(view.groundAmbient));
  program.set("uHaze", view.background);
  program.set("uHazeStart", kHazeStart);
  program.set("uHazeEnd", std::max(kHazeEnd, kHazeStart + 1));
  // These two numbers are texture units and must match the bindings in beginLitPass(): the surface
  // array on unit 0, the shadow map on unit 1.
  program.set("uSurfaces", 0);
  program.set("uShadowMap", 1);
  // One texel as a share of the map's width, 1/1024 for a size of 1024. The lower bound of 1
  // avoids dividing by zero when shadows are off.
  program.set("uShadowTexel", 1.0f / static_cast<float>(std::max(quality_.shadowMapSize, 1)));
}

void SceneRenderer::drawItem(const Drawn& d) {
  const SceneItem& item = *d.item;
  bool marks = needsMarks(item);
  GlProgram& program = marks ? *marked_ : *lit_;
  // Binds only on a change of program. A binding made elsewhere that leaves inUse_ stale would
  // send the uniforms below to the wrong program.
  if (inUse_ != &program) {
    program.use();
    inUse_ = &program;
  }
  Finish f = finishOf(item.material, item.surface);
  program.set("uPlacement", Mat4::placement(item.position, item.rotation));
  program.set("uColor", item.color);
  program.set("uSpecular", f.specular);
  program.set("uShininess", f.shininess);
  program.set("uMetal", f.metal);
  program.set("uRim", item.rim);
  program.set("uGlow", item.glow);
  program.set("uLayer", static_cast<float>(surfaceLayer(item.surface)));
  program.set("uRepeats", surfaceRepeatsPerMetre(item.surface));
  bool ground = item.surface == MeshRenderer::Surface::grass ||
                item.surface == MeshRenderer::Surface::felt || isFlatWide(d.world);
  // Only for ground that stays put: a fixed wooden plate 3 wide gets 1, while a loose item gets 0
  // even with a grass or felt surface.
  program.set("uWorldUv", !item.loose && ground ? 1.0f : 0.0f);
  // Floors and plates are what others stand on: they do not darken at their own foot.
  program.set("uBaseY", isFlatWide(d.world) ? -1e4f : d.world.min.y);
  if (marks) {
    program.set("uEdge", item.edge);
    program.set("uBoxMin", d.kept->bounds.min);
    program.set("uBoxMax", d.kept->bounds.max);
    // The pit is given in the mesh's own space: its centre in x and z, and the top of the mesh's
    // bounds as the height it starts from.
    program.set("uPit", item.pit.centre.x, d.kept->bounds.max.y, item.pit.centre.z,
                item.pit.radius);
    program.set("uPitDepth", item.pit.depth);
  }
  // The back faces of a closed mesh can never be seen, so they are skipped; an open one, such as a
  // sheet, must show both sides.
  if (d.kept->mesh.closed) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  d.kept->gpu->draw();
}

void SceneRenderer::drawBackdrop(const SceneView& view, float aspect) {
  // Returns before touching any state: a plain backdrop is simply the colour the target was
  // cleared to.
  if (view.backdrop.style == Backdrop::Style::plain) return;
  glEnable(GL_DEPTH_TEST);
  // The depth buffer is cleared to 1, so a quad lying exactly on the far plane passes here, while
  // GL_LESS would reject it.
  glDepthFunc(GL_LEQUAL);
  // Half the height of the view at distance 1, from a vertical angle in degrees: 60 gives tan 30°,
  // about 0.577, and an aspect of 2 makes the half width about 1.155.
  float t = std::tan(view.fov * 0.5f * 3.14159265f / 180);
  backdrop_->use();
  inUse_ = backdrop_.get();
  backdrop_->set("uForward", view.rotation * Vec3{0, 0, 1});
  backdrop_->set("uRight", view.rotation * Vec3{-t * aspect, 0, 0});
  backdrop_->set("uUp", view.rotation * Vec3{0, t, 0});
  backdrop_->set("uToSun", (view.lightDirection * -1.0f).normalized());
  backdrop_->set("uTop", view.backdrop.top);
  backdrop_->set("uHorizon", view.backdrop.horizon);
  backdrop_->set("uAccent", view.backdrop.accent);
  backdrop_->set("uStyle", static_cast<int>(view.backdrop.style));
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(quadArray_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDepthMask(GL_TRUE);
}

// Called once for the kept picture with the still items' blobs and once per frame with the others,
// so no blob is drawn twice. The caller must have set blending and switched depth writes off.
void SceneRenderer::drawBlobShadows(const std::vector<BlobShadow>& blobs,
                                    const Mat4& viewProjection, bool stillOnes) {
  bool any = false;
  bool mapped = shadowFrame_.valid;
  for (const BlobShadow& blob : blobs) {
    bool still = stillSerials_.count(blob.serial) > 0;
    if (still != stillOnes) continue;
    float strength = blob.strength, radius = blob.radius;
    // A moving item is not in the map and keeps its full blob. A still one at height 0.15 gets
    // 0.55 * (1 - 0.25), about 0.41; from 0.6 up it gets 0 and is skipped below.
    if (mapped && still) {
      // The map draws a resting object's shadow; the blob is the darker touch at its foot.
      strength = 0.55f * std::clamp(1 - blob.height / kContactHeight, 0.0f, 1.0f);
      radius *= 0.8f;
    }
    if (strength <= 0.01f) continue;
    // Program and state are set up at the first blob that is really drawn, so a call with none
    // changes nothing.
    if (!any) {
      blobProgram_->use();
      inUse_ = blobProgram_.get();
      blobProgram_->set("uViewProjection", viewProjection);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pulls the blob towards the viewer. Together with the 0.002 lift along the normal it keeps
      // the square from flickering against the ground it lies on.
      glPolygonOffset(-2, -2);
      glBindVertexArray(quadArray_);
      any = true;
    }
    Vec3 a, b;
    across(blob.normal, a, b);
    blobProgram_->set("uCentre", blob.position + blob.normal * 0.002f);
    blobProgram_->set("uAxisA", a * radius);
    blobProgram_->set("uAxisB", b * radius);
    blobProgram_->set("uStrength", strength);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  if (any) glDisable(GL_POLYGON_OFFSET_FILL);
}

namespace {

// Used by both markStill() and stillSignature(), so what counts as a change is the same for
// leaving the kept picture and for redrawing it.
uint64_t itemLook(const SceneItem& item) {
  uint64_t h = signature::kSeed;
  signature::mixLook(h, item);
  return h;
}

}  // namespace

// Must run before the blobs are drawn and the signature is taken, since both depend on its result.
void SceneRenderer::markStill(std::vector<Drawn>& drawn) {
  stillSerials_.clear();
  for (Drawn& d : drawn) {
    Seen& seen = seen_[d.item->serial];
    uint64_t look = itemLook(*d.item);
    // One differing frame starts the count again. A new item has 0 in its first frame and reaches
    // 12, and with it the kept picture, in its thirteenth unchanged one.
    seen.unchangedFrames = look == seen.look ? seen.unchangedFrames + 1 : 0;
    seen.look = look;
    seen.lastFrame = frame_;
    // A ball is small on the screen and soon thrown: it is always drawn over the kept picture,
    // so placing and throwing it never makes the picture be drawn again.
    d.still = seen.unchangedFrames >= kStillFrames && !d.item->ball;
    if (d.still) stillSerials_.insert(d.item->serial);
  }
  // Forgets items not drawn in this frame: one that is gone for a single frame starts counting
  // from 0 when it returns.
  std::erase_if(seen_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
}

// False when nothing is tracked. Balls count here too until they have rested long enough, though
// they never join the kept picture.
bool SceneRenderer::settling() const {
  return std::any_of(seen_.begin(), seen_.end(),
                     [](const auto& entry) { return entry.second.unchangedFrames < kStillFrames; });
}

// Only still items enter, so one that starts to move drops out, the value changes and the picture
// is drawn again without it. The target's size is included because a resized target has lost its
// picture.
uint64_t SceneRenderer::stillSignature(const std::vector<Drawn>& drawn, const SceneView& view,
                                       const RenderTarget& still) const {
  uint64_t h = signature::kSeed;
  signature::mixView(h, view);
  const int size[2] = {still.width(), still.height()};
  signature::mix(h, size, sizeof size);
  for (const Drawn& d : drawn) {
    if (!d.still) continue;
    uint64_t look = itemLook(*d.item);
    signature::mix(h, &d.item->serial, sizeof d.item->serial);
    signature::mix(h, &look, sizeof look);
  }
  return h;
}

void SceneRenderer::beginLitPass(const SceneView& view, const Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Meshes wind counter-clockwise seen from outside; the view's mirroring of z (the world is
  // left-handed) makes that clockwise on the screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  // The map is touched only when the frame is valid, which drawShadowMap() makes possible only
  // after checking that a map exists.
  glBindTexture(GL_TEXTURE_2D, shadowFrame_.valid ? shadowMap_->texture() : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_.id());
  setView(*lit_, view, viewProjection);
  setView(*marked_, view, viewProjection);
  // setView() has just bound both programs in turn; null makes the first drawItem() bind the one
  // it needs.
  inUse_ = nullptr;
}

void SceneRenderer::endLitPass() {
  // glClear obeys the depth mask: left off after the blended items, it would keep the next clear
  // from resetting the depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

namespace {

// Nearest first, so hidden fragments fail the depth test before they are shaded.
void sortNearestFirst(std::vector<const SceneRenderer::Drawn*>& list, Vec3 eye, bool nearestFirst) {
  auto distance = [&](const SceneRenderer::Drawn* d) {
    return Vec3::distance(d->item->position, eye);
  };
  // Distance is taken from the item's origin, not its nearest point. With the flag false the
  // farthest comes first, as blending needs: each pane must mix with what is already behind it.
  std::sort(list.begin(), list.end(), [&](auto* a, auto* b) {
    return nearestFirst ? distance(a) < distance(b) : distance(a) > distance(b);
  });
}

}  // namespace

// Solid items go first, the backdrop fills what they leave free, and blobs and see-through items
// are blended on top. The aspect comes from this target, so it should have the same size as the
// final one.
void SceneRenderer::drawStill(const SceneDrawList& scene, const std::vector<Drawn>& drawn,
                              const Mat4& viewProjection, const std::vector<BlobShadow>& blobs,
                              RenderTarget& still) {
  const SceneView& view = scene.view;
  still.bind();
  glClearColor(view.background.r, view.background.g, view.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  beginLitPass(view, viewProjection);
  std::vector<const Drawn*> list, seeThrough;
  for (const Drawn& d : drawn)
    if (d.still) (d.item->color.a < 0.999f ? seeThrough : list).push_back(&d);
  sortNearestFirst(list, view.eye, true);
  sortNearestFirst(seeThrough, view.eye, false);
  for (const Drawn* d : list) drawItem(*d);
  drawBackdrop(view,
               static_cast<float>(still.width()) / static_cast<float>(std::max(still.height(), 1)));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are tested against depth but do not write it. The depth copied into the frame
  // later is thus that of the solid items only.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  drawBlobShadows(blobs, viewProjection, true);
  inUse_ = nullptr;
  // A still see-through pane is part of the still picture: something moving behind it is then
  // drawn over it untinted, which costs less than shading the pane again every frame.
  for (const Drawn* d : seeThrough) drawItem(*d);
  endLitPass();
}

void SceneRenderer::followBalls(const SceneDrawList& scene, const std::vector<Drawn>& drawn) {
  double now = scene.view.time;
  for (const Drawn& d : drawn) {
    if (!d.item->ball || !d.item->loose) continue;
    Trail& trail = trails_[d.item->serial];
    // Adds nothing while the clock stands still, so the times in a trail strictly increase.
    if (!trail.points.empty() && trail.points.back().time >= now) continue;
    trail.points.push_back({now, d.item->position});
    trail.color = d.item->color;
    // Half the ball's width in the world, at least 0.04: a ball 0.24 wide gives 0.12.
    trail.radius = std::max(0.04f, (d.world.max.x - d.world.min.x) * 0.5f);
  }
  // Runs over all trails, not only those of balls in the scene, so the trail of a vanished ball
  // still fades out. Points later than now are dropped as well, which clears a trail when the
  // clock is set back.
  for (auto it = trails_.begin(); it != trails_.end();) {
    auto& points = it->second.points;
    std::erase_if(
        points, [&](const TrailPoint& p) { return now - p.time > kTrailSeconds || p.time > now; });
    it = points.empty() ? trails_.erase(it) : std::next(it);
  }
}

void SceneRenderer::drawDots(const SceneDrawList& scene, const Mat4& viewProjection) {
  const SceneView& view = scene.view;
  // The camera's own axes, so every dot faces the viewer.
  Vec3 right = view.rotation * Vec3{1, 0, 0}, up = view.rotation * Vec3{0, 1, 0};
  sparkProgram_->use();
  inUse_ = sparkProgram_.get();
  sparkProgram_->set("uViewProjection", viewProjection);
  glBindVertexArray(quadArray_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  auto dot = [&](Vec3 at, float radius, Color color) {
    sparkProgram_->set("uCentre", at);
    sparkProgram_->set("uAxisA", right * radius);
    sparkProgram_->set("uAxisB", up * radius);
    sparkProgram_->set("uColor", color);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  };
  for (const auto& [serial, trail] : trails_) {
    const auto& p = trail.points;
    if (p.size() < 2) continue;
    float span = static_cast<float>(p.back().time - p.front().time);
    // Speed is the straight distance between the oldest and newest point over the time: 0.6 in 0.2
    // s is 3 and leaves a trail, 0.4 is 2 and leaves none. The test for a zero span comes first to
    // avoid the division.
    if (span <= 0 || Vec3::distance(p.front().position, p.back().position) / span < kTrailSpeed)
      continue;
    // Moves the colour halfway to white: a channel of 0.2 becomes 0.6.
    Color c{std::min(1.0f, trail.color.r * 0.5f + 0.5f),
            std::min(1.0f, trail.color.g * 0.5f + 0.5f),
            std::min(1.0f, trail.color.b * 0.5f + 0.5f), 1};
    // Puffs between the kept positions, smaller and fainter the older they are.
    for (size_t i = 0; i + 1 < p.size(); ++i)
      for (int step = 0; step < 3; ++step) {
        // Takes 0, 1/3 and 2/3; the end of a stretch is left to the next one, so no puff is drawn
        // twice.
        float f = static_cast<float>(step) / 3;
        Vec3 at = p[i].position + (p[i + 1].position - p[i].position) * f;
        float age =
            static_cast<float>(scene.view.time - (p[i].time + (p[i + 1].time - p[i].time) * f));
        // Falls from 1 to 0 over the trail's time: at an age of 0.11 s it is 0.5, giving alpha
        // 0.15 and 0.625 of the ball's radius.
        float left = std::clamp(1 - age / static_cast<float>(kTrailSeconds), 0.0f, 1.0f);
        c.a = 0.3f * left;
        dot(at, trail.radius * (0.35f + 0.55f * left), c);
      }
  }
  for (const Spark& s : scene.sparks) dot(s.position, s.size * 0.5f, s.color);
}

void SceneRenderer::draw(const SceneDrawList& scene, RenderTarget& into, RenderTarget& still) {
  ++frame_;
  // Without a camera nothing is drawn and the target stays as it was; only old meshes are freed.
  if (scene.view.hasCamera) {
    // Finishes whatever prepareAhead() has not yet made, since the passes below use the programs
    // without checking them.
    while (makeNextPart()) {
    }
    const SceneView& view = scene.view;
    float aspect =
        static_cast<float>(into.width()) / static_cast<float>(std::max(into.height(), 1));
    std::vector<Drawn> drawn = gather(scene);
    markStill(drawn);
    // The bounds keep the projection valid: near 0 and far 0 become 0.001 and 0.01.
    Mat4 viewProjection = Mat4::perspective(view.fov, aspect, std::max(view.near, 0.001f),
                                            std::max(view.far, view.near + 0.01f)) *
                          Mat4::view(view.eye, view.rotation);
    std::vector<BlobShadow> blobs = blobShadows(scene, [&](const SceneItem& item) {
      Kept& k = kept(item);
      return k.gpu ? ShadowMesh{&k.mesh, k.bounds} : ShadowMesh{};
    });
    uint64_t signature = stillSignature(drawn, view, still);
    // The map comes before the picture, which samples it. An unchanged signature skips both, and
    // the frame costs only a copy and what moves.
    if (signature != stillSignature_) {
      drawShadowMap(drawn, view);
      drawStill(scene, drawn, viewProjection, blobs, still);
      stillSignature_ = signature;
    }
    // Depth is copied along with colour, so still items hide moving ones behind them. The copy
    // binds the target but sets no viewport, which is why it must come in bound and as large as
    // the kept one.
    still.copyTo(into);
    // What moves: lit over the still picture, then its soft shadows, then everything see-through.
    beginLitPass(view, viewProjection);
    std::vector<const Drawn*> moving, seeThrough;
    for (const Drawn& d : drawn) {
      // A still object that flashes is drawn again over its kept picture, flash and all.
      if (d.still && d.item->glow <= 0) continue;
      (d.item->color.a < 0.999f ? seeThrough : moving).push_back(&d);
    }
    sortNearestFirst(moving, view.eye, true);
    sortNearestFirst(seeThrough, view.eye, false);
    for (const Drawn* d : moving) drawItem(*d);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    drawBlobShadows(blobs, viewProjection, false);
    inUse_ = nullptr;
    for (const Drawn* d : seeThrough) drawItem(*d);
    followBalls(scene, drawn);
    drawDots(scene, viewProjection);
    endLitPass();
  }
  // A mesh last used in frame 100 is freed at the end of frame 401. By now the list of drawn
  // items, which points into this map, is gone.
  std::erase_if(meshes_, [&](const auto& entry) {
    return frame_ - entry.second.lastFrame > kMeshKeepFrames;
  });
}

void SceneRenderer::warmUp() {
  using Mesh = MeshRenderer::Mesh;
  using Material = MeshRenderer::Material;
  using Surface = MeshRenderer::Surface;
  struct Sample {
    Mesh mesh;
    Material material;
    Surface surface;
    Color color;
    bool ball, loose;
  };
  const Sample samples[] = {
      {Mesh::plane, Material::matte, Surface::grass, {0.4f, 0.7f, 0.4f, 1}, false, false},
      {Mesh::box, Material::matte, Surface::wood, {0.7f, 0.5f, 0.3f, 1}, false, true},
      {Mesh::cylinder, Material::metal, Surface::metal, {0.7f, 0.7f, 0.7f, 1}, false, false},
      {Mesh::ring, Material::glossy, Surface::plain, {0.9f, 0.4f, 0.1f, 1}, false, false},
      {Mesh::sphere, Material::glossy, Surface::rubber, {0.9f, 0.5f, 0.1f, 1}, true, true},
      {Mesh::box, Material::glossy, Surface::cardboard, {0.6f, 0.8f, 1.0f, 0.5f}, false, false},
  };
  // Sized at once because the items keep pointers into it; growing it later would leave them
  // dangling.
  std::vector<MeshRenderer> renderers(std::size(samples));
  SceneDrawList scene;
  scene.view.hasCamera = true;
  scene.view.eye = {0, 1, 0};
  // Items on both sides of the eye, so that some are in view whichever way the camera looks.
  for (size_t i = 0; i < std::size(samples); ++i) {
    const Sample& sample = samples[i];
    renderers[i].mesh = sample.mesh;
    for (float side : {-4.0f, 4.0f}) {
      SceneItem item;
      item.renderer = &renderers[i];
      // Counts down from the largest 64-bit value, two per sample: the first takes the top two,
      // the second the next two, so all twelve differ.
      item.serial = ~uint64_t{0} - i * 2 - (side > 0 ? 1 : 0);  // never a real renderer's
      item.meshKey = 1;
      item.position = {static_cast<float>(i) - 2.5f, 0.5f, side};
      item.color = sample.color;
      item.material = sample.material;
      item.surface = sample.surface;
      item.rim = 0.3f;
      item.ball = sample.ball;
      item.loose = sample.loose;
      scene.items.push_back(item);
    }
  }
  RenderTarget into, still;
  // If the driver refuses a target, the warm-up is left out and the renderer's state is untouched.
  if (!into.resize(64, 64) || !still.resize(64, 64)) return;
  for (int pass = 0; pass < 2; ++pass) {  // the still picture, then an item moving over it
    into.bind();
    draw(scene, into, still);
    // Each sample has two items, so 8 and 9 are the pair of the fifth sample, the spheres.
    // Changing the order of the samples changes which items move.
    scene.items[8].position.y += 0.2f;
    scene.items[9].position.y += 0.2f;
  }
  // Waits until the driver has carried out all commands, so the cost falls here and not on a later
  // frame.
  glFinish();
  for (const SceneItem& item : scene.items) {
    meshes_.erase(item.serial);
    seen_.erase(item.serial);
    trails_.erase(item.serial);
  }
  stillSerials_.clear();
  // The kept picture was drawn into a local target that is about to go. Clearing both signatures
  // makes the next draw() fill the real one and its shadow map anew.
  stillSignature_ = 0;
  shadowSignature_ = 0;
}

}  // namespace varnok
