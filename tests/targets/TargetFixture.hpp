// A small game scene for the target tests: a physics world taking one fixed step per frame,
// the sound player, fresh scoreboard counters and run flags, and helpers that place objects
// by hand or drop them for real and time how long they live.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/utilityEngine.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "play/scoreBoardEngine.hpp"
#include "sound/SoundTypes.hpp"
#include "sound/soundsEngine.hpp"
#include "targets/TargetTypes.hpp"
#include "targets/basketJumpObj.hpp"

namespace varnok::targettest {

// Far from every zone of a test: where held objects wait and where they are taken out to.
inline constexpr Vec3 kAway{0, 50, 0};

// Members are public: table-driven cases build their scenes through a TargetTest&.
class TargetTest : public ::testing::Test {
 public:
  static constexpr double kStep = 0.02;

  TargetTest() : world(WorldSettings{1.0, kStep}) {
    registerPhysicsTypes();
    registerSoundTypes();
    registerTargetTypes();
    resetGame();
    previousAudio_ = AudioBackend::install(std::make_unique<NullAudioBackend>());
    GameObject* sounds = world.createObject("soundsEngine");
    sounds->addComponent<AudioSource>()->playOnAwake = false;
    sounds->addComponent<soundsEngine>();
    step();
    PlayedSounds::get().take();
  }
  ~TargetTest() override {
    resetGame();
    AudioBackend::install(std::move(previousAudio_));
    PlayedSounds::get().take();
  }

  static void resetGame() {
    scoreBoardEngine::resetStatics();
    utilityEngine::resetStatics();
    basketJumpObj::resetStatics();
    soundsEngine::resetStatics();
  }

  // A box trigger volume carrying the target component T, past its first frame unless told.
  template <class T>
  T& zone(const std::string& name, Vec3 at, Vec3 size = {2, 1, 2}, bool started = true) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    auto* box = o->addComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    T* target = o->addComponent<T>();
    if (started) step();
    return *target;
  }
  // A solid box carrying the component T.
  template <class T>
  T& solid(const std::string& name, Vec3 at, Vec3 size) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<BoxCollider>()->size = size;
    return *o->addComponent<T>();
  }
  GameObject* plain(const std::string& name) { return world.createObject(name); }

  // A ball held by hand: a kinematic body that goes where the test puts it.
  GameObject* held(const std::string& name, Vec3 at = kAway, float radius = 0.2f) {
    GameObject* o = ball(name, at, radius);
    o->getComponent<Rigidbody>()->isKinematic = true;
    return o;
  }
  // A ball that physics moves.
  GameObject* ball(const std::string& name, Vec3 at, float radius = 0.2f) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<SphereCollider>()->radius = radius;
    o->addComponent<Rigidbody>();
    return o;
  }
  GameObject* floor(float top = 0) {
    GameObject* o = world.createObject("Floor");
    o->transform().setPosition({0, top - 0.5f, 0});
    o->addComponent<BoxCollider>()->size = {40, 1, 40};
    return o;
  }
  static Rigidbody& body(GameObject* o) { return *o->getComponent<Rigidbody>(); }

  // Puts a held object somewhere and runs the frame whose physics step sees it there.
  void moveTo(GameObject* o, Vec3 at) {
    o->transform().setPosition(at);
    step();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.runFrame(kStep);
  }
  void seconds(double s) { step(static_cast<int>(s / kStep + 0.5)); }
  bool stepUntil(const std::function<bool()>& condition, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      step();
    }
    return condition();
  }
  // Game seconds from now until the object is gone; a negative answer when it outlives `limit`.
  double secondsUntilGone(GameObject* o, double limit = 10) {
    ObjectRef ref(o);
    double from = world.time();
    while (ref) {
      if (world.time() - from > limit) return -1;
      step();
    }
    return world.time() - from;
  }
  static std::vector<std::string> sounds() { return PlayedSounds::get().take(); }
  static int score() { return scoreBoardEngine::score; }

  World world;

 private:
  std::unique_ptr<AudioBackend> previousAudio_;
};

}  // namespace varnok::targettest
