// The broken copy takes the object's place, turn and scale; the push-out is a continuous force
// for one physics step on every body with a collider within reach, the broken pieces included.
#include "targets/breakObject.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/Effects.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

void breakObject::OnCollisionEnter(const Collision& contact) {
  if (broken_ || !(contact.relativeSpeed > magnitudeCol)) return;
  breakApart(contact.relativeSpeed);
}

void breakObject::breakApart(float impactSpeed) {
  broken_ = true;
  Transform& own = transform();
  Vec3 centre = own.position();
  showBreak(centre);
  world().destroy(&gameObject());
  if (GameObject* pattern = brokenObject.get()) {
    GameObject* copy = world().instantiate(*pattern, centre, own.rotation());
    copy->transform().setLocalScale(own.localScale());
  }
  pushOut(centre, impactSpeed);
}

// Debris in the object's own colour and a kick of the picture: drawing only, the pieces that
// fly are the broken copy's.
void breakObject::showBreak(Vec3 centre) {
  const auto* look = gameObject().getComponent<MeshRenderer>();
  Color colour = look ? look->color : Color{0.8f, 0.7f, 0.55f, 1};
  Effects& effects = world().system<Effects>();
  effects.burst(centre, colour, 18, 4.5f, true);
  effects.burst(centre, {1, 1, 0.9f, 1}, 10, 3);
  effects.punch(1);
}

void breakObject::pushOut(Vec3 centre, float impactSpeed) {
  for (Collider* collider : Physics::overlapSphere(world(), centre, radius)) {
    if (Rigidbody* body = collider->attachedRigidbody())
      body->addExplosionForce(power * impactSpeed, centre, radius, upwards, ForceMode::Force);
  }
}

void breakObject::describe(TypeBuilder<breakObject>& t) {
  t.field("brokenObject", &breakObject::brokenObject)
      .field("magnitudeCol", &breakObject::magnitudeCol)
      .field("radius", &breakObject::radius)
      .field("power", &breakObject::power)
      .field("upwards", &breakObject::upwards);
}

}  // namespace varnok
