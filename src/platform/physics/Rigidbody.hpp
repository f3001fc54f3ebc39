// A body moved by the physics world: mass, drag, gravity, the kinematic flag, velocities,
// forces, torques and explosions. Its colliders are on its object and on its children.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode {
  Force,           // a continuous force over one step: mass matters
  Acceleration,    // a continuous acceleration over one step: mass does not matter
  Impulse,         // an instant change of momentum: mass matters
  VelocityChange,  // an instant change of velocity: mass does not matter
};

// Field values take effect at the next physics step; the setters apply them at once.
// Forces, torques and explosions are applied at the next physics step.
class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;  // linear drag per second, as in common engines (0 = none)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // hangs still, ignores gravity and forces, moved by its transform
  bool continuousCollision = false;  // swept tests for fast, small bodies
  float maxAngularVelocity = 7;      // radians per second

  static void describe(TypeBuilder<Rigidbody>& type);

  void OnEnable() override;
  void OnDisable() override;

  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 velocity);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `center`: full strength there, falling off linearly to zero at `radius`
  // (a radius of zero or less reaches everywhere at full strength). The direction is taken
  // from the centre lowered by `upwardsModifier`, so that bodies are lifted.
  void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void setKinematic(bool kinematic);
  void setUseGravity(bool use);
  void setMass(float value);
  // Moves the body at the next step: a kinematic body travels there with the velocity that
  // takes, a dynamic one is placed there.
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

 private:
  friend class PhysicsWorld;
  void queue(Vec3 amount, ForceMode mode, bool torque);
  PhysicsWorld* physics_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace varnok
