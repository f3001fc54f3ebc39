// The first active camera and light of the scene, and the enabled mesh renderers of active
// objects. A renderer under a rigidbody (on its object or a parent) counts as loose.
#include "platform/gfx/SceneDrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/ColliderMesh.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/physics/HoleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

namespace {

// The walk starts at the object itself and goes up to the root. A disabled body does not end it,
// so an enabled one further up still counts.
bool carriedByRigidbody(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    auto* body = t->gameObject().getComponent<Rigidbody>();
    if (body && body->enabled()) return true;
  }
  return false;
}

void takeCamera(SceneView& view, const Camera& camera) {
  view.hasCamera = true;
  view.eye = camera.transform().position();
  view.rotation = camera.transform().rotation();
  view.fov = camera.fov;
  view.near = camera.near;
  view.far = camera.far;
  view.background = camera.background;
}

constexpr float kLooseRim = 0.3f;

// The result is not clamped, so a bright colour may pass 1; alpha is always set to 1.
Color brighter(Color c, float by) { return {c.r * by, c.g * by, c.b * by, 1}; }

void takeLight(SceneView& view, const Light& light) {
  Vec3 d = light.direction();
  // A direction of zero length keeps the one the view already has.
  if (d.length() > 0) view.lightDirection = d;
  view.lightColor = light.color;
  view.lightIntensity = light.intensity;
  view.ambient = light.ambient;
  // Sky and ground start as shades of the light's ambient, a little brighter from above and dimmer
  // from below; takeLook may replace them afterwards.
  view.skyAmbient = brighter(light.ambient, 1.1f);
  view.groundAmbient = brighter(light.ambient, 0.8f);
}

void takeLook(SceneView& view, const World& world) {
  const SceneLook* look = world.findSystem<SceneLook>();
  if (!look) return;
  view.backdrop = look->settings.backdrop;
  // An alpha of 0 means the look gives no colour of its own, so the value from the light stays.
  if (look->settings.sky.a > 0) view.skyAmbient = look->settings.sky;
  if (look->settings.ground.a > 0) view.groundAmbient = look->settings.ground;
}

MeshRenderer::Surface surfaceOf(const MeshRenderer& renderer) {
  if (renderer.surface != MeshRenderer::Surface::automatic) return renderer.surface;
  return renderer.material == MeshRenderer::Material::metal ? MeshRenderer::Surface::metal
                                                            : MeshRenderer::Surface::plain;
}

// Only an object drawn as its own hole collider has a pit; others get an empty PitShape. The
// larger horizontal scale sets the radius: scale 2, 1, 3 turns 0.5 into 1.5. Sizes drop the sign
// of a mirrored scale, while the centre keeps it and stays in the object's unturned axes.
PitShape pitOf(const GameObject& o, const MeshRenderer& renderer) {
  const auto* hole = o.getComponent<HoleCollider>();
  if (!hole || renderer.mesh != MeshRenderer::Mesh::collider) return {};
  Vec3 s = o.transform().lossyScale();
  float across = std::max(std::fabs(s.x), std::fabs(s.z));
  Vec3 centre{hole->center.x * s.x, hole->center.y * s.y, hole->center.z * s.z};
  return {hole->radius * across, hole->depth * std::fabs(s.y), centre};
}

}  // namespace

// One walk over the active objects gathers everything. The first enabled camera and light met are
// kept and later ones ignored, so the visiting order decides between several. The same object may
// supply a camera, a light and an item.
SceneDrawList collectScene(const World& world) {
  SceneDrawList list;
  const Effects* effects = world.findSystem<Effects>();
  bool haveLight = false;
  world.visitActive([&](GameObject& o) {
    if (!list.view.hasCamera)
      if (auto* camera = o.getComponent<Camera>(); camera && camera->enabled())
        takeCamera(list.view, *camera);
    if (!haveLight)
      if (auto* light = o.getComponent<Light>(); light && light->enabled()) {
        takeLight(list.view, *light);
        haveLight = true;
      }
    auto* renderer = o.getComponent<MeshRenderer>();
    // Fully transparent objects are left out here and cost no mesh key or item.
    if (!renderer || !renderer->enabled() || renderer->color.a <= 0) return true;
    SceneItem item;
    // The item points at the component itself, so the list must not outlive the scene's objects.
    item.renderer = renderer;
    item.serial = renderer->serial();
    item.meshKey = rendererMeshKey(*renderer);
    item.position = o.transform().position();
    item.rotation = o.transform().rotation();
    item.color = renderer->color;
    item.material = renderer->material;
    item.surface = surfaceOf(*renderer);
    item.edge = renderer->edge;
    item.loose = carriedByRigidbody(o);
    // Loose things are what the ball is thrown at or with: light along their outline keeps
    // them apart from what stands behind.
    item.rim = item.loose ? std::max(renderer->rim, kLooseRim) : renderer->rim;
    item.pit = pitOf(o, *renderer);
    // Searching back from position 0 tests only the start of the name: "BALL_3" counts,
    // "MY_BALL_3" and "ball_3" do not.
    item.ball = o.name().rfind("BALL_", 0) == 0;
    // Measured at the object's position, not its surface, so a large object lights up only when
    // that point is within the glow's radius.
    if (effects) item.glow = effects->glowAt(item.position);
    list.items.push_back(item);
    return true;
  });
  // Must follow the walk, since takeLight would overwrite the look's sky and ground colours. With
  // neither light nor camera the look is not applied.
  if (haveLight || list.view.hasCamera) takeLook(list.view, world);
  list.view.time = world.time();
  // Sparks are gathered only when there is a camera to see them.
  if (effects && list.view.hasCamera) list.sparks = effects->sparks();
  return list;
}

}  // namespace varnok
