// The first active camera and light of the scene, and the enabled mesh renderers of active
// objects. A renderer under a rigidbody (on its object or a parent) counts as loose.
#include "platform/gfx/SceneDrawList.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/ColliderMesh.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

namespace {

// collectScene walks the active objects once and gathers the frame's view and items. The first
// enabled camera and light met fill the view through takeCamera and takeLight, and without them
// its defaults stand. An enabled, visible mesh renderer becomes an item, marked loose when this
// climb through its parents meets an enabled rigidbody. Items point at their renderers, so the
// list must not outlive them.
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

void takeLight(SceneView& view, const Light& light) {
  Vec3 d = light.direction();
  // A direction of zero length would leave nothing to shade by, so the view keeps its default one.
  if (d.length() > 0) view.lightDirection = d;
  view.lightColor = light.color;
  view.lightIntensity = light.intensity;
  view.ambient = light.ambient;
}

}  // namespace

SceneDrawList collectScene(const World& world) {
  SceneDrawList list;
  bool haveLight = false;
  world.visitActive([&](GameObject& o) {
    // hasCamera doubles as the mark that the search is over; the view has no such field for the
    // light, hence haveLight.
    if (!list.view.hasCamera)
      if (auto* camera = o.getComponent<Camera>(); camera && camera->enabled()) takeCamera(list.view, *camera);
    if (!haveLight)
      if (auto* light = o.getComponent<Light>(); light && light->enabled()) {
        takeLight(list.view, *light);
        haveLight = true;
      }
    auto* renderer = o.getComponent<MeshRenderer>();
    // Fully transparent renderers drop out before the mesh key is worked out.
    if (!renderer || !renderer->enabled() || renderer->color.a <= 0) return true;
    SceneItem item;
    item.renderer = renderer;
    item.serial = renderer->serial();
    item.meshKey = rendererMeshKey(*renderer);
    item.position = o.transform().position();
    item.rotation = o.transform().rotation();
    item.color = renderer->color;
    item.material = renderer->material;
    item.loose = carriedByRigidbody(o);
    list.items.push_back(item);
    return true;
  });
  return list;
}

}  // namespace varnok
