// A small physics scene for tests: a world that takes one fixed step per frame, helpers that
// place balls, boxes and triggers, and a component that writes down every callback it hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace varnok::physicstest {

// Writes "<step> <callback> <other object>" lines, and keeps each contact.
class CallbackLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<Collision> contacts;
  std::vector<std::string> contactNames;
  std::function<void(GameObject&)> onEnter;  // an action to take inside OnTriggerEnter

  void OnTriggerEnter(GameObject& other) override {
    write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(GameObject& other) override { write("stay", other); }
  void OnTriggerExit(GameObject& other) override { write("exit", other); }
  void OnCollisionEnter(const Collision& contact) override {
    write("contact", *contact.other);
    contacts.push_back(contact);
    contactNames.push_back(contact.other->name());
  }
  int count(const std::string& callback) const {
    int n = 0;
    for (const auto& line : lines)
      if (line.find(" " + callback + " ") != std::string::npos) ++n;
    return n;
  }

 private:
  void write(const char* callback, GameObject& other) {
    lines.push_back(std::to_string(world().frameCount()) + " " + callback + " " + other.name());
  }
};

// Runs Start, Update and FixedUpdate like the game does; the lambda runs every physics step.
class Mover : public Component {
 public:
  std::function<void(Transform&)> move;
  void FixedUpdate() override {
    if (move) move(transform());
  }
};

class PhysicsScene {
 public:
  PhysicsScene() : world(WorldSettings{1.0, 0.02}) { registerPhysicsTypes(); }

  PhysicsWorld& physics() { return world.system<PhysicsWorld>(); }

  GameObject* ball(const std::string& name, Vec3 position, float radius = 0.25f, float mass = 1) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(position);
    o->addComponent<SphereCollider>()->radius = radius;
    o->addComponent<Rigidbody>()->mass = mass;
    return o;
  }
  GameObject* box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(position);
    auto* box = o->addComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
  }
  GameObject* floor(float top = 0) { return box("Floor", {0, top - 0.5f, 0}, {40, 1, 40}); }
  static Rigidbody& body(GameObject* o) { return *o->getComponent<Rigidbody>(); }
  static CallbackLog& log(GameObject* o) {
    auto* existing = o->getComponent<CallbackLog>();
    return existing ? *existing : *o->addComponent<CallbackLog>();
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.runFrame(0.02);
  }
  // Steps until the condition holds or `limit` frames went by; true when it held.
  bool stepUntil(const std::function<bool()>& condition, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      step();
    }
    return condition();
  }

  World world;
};

}  // namespace varnok::physicstest
