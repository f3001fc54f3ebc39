// The running game: owns every scene object, the scaled clock, timed sequences and delayed
// calls, scene loading by build index, and the frame loop in its fixed order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Task.hpp"

namespace varnok {

// A backend that takes part in the frame: input devices, physics, drawing.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void onInput(World&) {}
  // One physics step of `dt` game seconds, including its trigger and contact callbacks.
  virtual void onPhysicsStep(World&, double /*dt*/) {}
  virtual void onDraw(World&) {}
  virtual void onSceneLoaded(World&, int /*index*/) {}
};

// A refused scene file: the message names the file, the object path and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A scene read and checked, ready to be built into the world.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
  virtual void instantiate(World&) = 0;
};

// Where scenes come from: prepare() reads and checks, and throws SceneError on a bad scene.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual std::unique_ptr<PreparedScene> prepare(World&, int index) = 0;
};

struct WorldSettings {
  double timeScale = 1.0;
  double fixedStep = 0.02;
};

class World {
 public:
  static constexpr int kSceneCount = 99;

  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that handles resolve against and that static game actions use.
  static World* current();

  // --- objects
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // A template object lives outside the scene and never runs; copies are made from it.
  GameObject* createTemplate(std::string name, Transform* parent = nullptr);
  // Deep copy with components and field values; references into the original point into
  // the copy. The copy is active in the scene and wakes at once.
  GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  // Destroys at the end of this frame, or after `delay` game seconds. Repeats are harmless.
  void destroy(GameObject* object, double delay = 0);
  void keepAcrossLoads(GameObject& object);
  GameObject* object(ObjectId id) const;

  // First active object by name, depth first over the scene; "a/b" walks a path from a root.
  GameObject* find(std::string_view name) const;
  // First active and enabled component of the given registered type name.
  Component* findComponent(std::string_view typeName) const;
  template <class T>
  T* findComponent() const {
    T* found = nullptr;
    visitActive([&](GameObject& o) {
      if (!found) {
        for (const auto& c : o.components())
          if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) {
            found = t;
            break;
          }
      }
      return !found;
    });
    return found;
  }
  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  // Depth first in hierarchy order; `visit` returns false to stop.
  void visitActive(const std::function<bool(GameObject&)>& visit) const;
  void visitAll(const std::function<void(GameObject&)>& visit) const;
  size_t objectCount() const { return liveObjects_; }

  // --- time
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  double fixedDeltaTime() const { return settings_.fixedStep; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double realTime() const { return realTime_; }
  uint64_t frameCount() const { return frame_; }
  // While this returns true the game clock holds (a request in flight in the headless runner).
  void setClockHold(std::function<bool()> hold) { clockHold_ = std::move(hold); }

  // --- frames
  void runFrame(double realSeconds);
  Input& input() { return input_; }
  void addSystem(WorldSystem* system) {
    systems_.push_back(system);
    systemLookups_.clear();
  }
  void removeSystem(WorldSystem* system);
  // The world's own system of type T, made on first use (physics, for example).
  template <class T>
  T& system() {
    if (T* found = findSystem<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    ownedSystems_.push_back(std::move(made));
    addSystem(&ref);
    return ref;
  }
  // The system of type T when it exists, else nullptr. Components ask every frame, so the answer
  // is kept until the systems change.
  template <class T>
  T* findSystem() const {
    for (const auto& [type, found] : systemLookups_)
      if (*type == typeid(T)) return static_cast<T*>(found);
    T* found = nullptr;
    for (WorldSystem* s : systems_)
      if ((found = dynamic_cast<T*>(s))) break;
    systemLookups_.emplace_back(&typeid(T), found);
    return found;
  }

  // --- scenes
  void setSceneSource(SceneSource* source) { sceneSource_ = source; }
  // Loads at the end of this frame.
  void loadScene(int index) { pendingScene_ = index; }
  // Loads now; false (with the reason in lastSceneError) keeps the current scene.
  bool loadSceneNow(int index);
  int sceneIndex() const { return sceneIndex_; }
  const std::string& lastSceneError() const { return lastSceneError_; }
  bool sceneLoadPending() const { return pendingScene_.has_value(); }

  // While constructing (scene building, copying), new components wait to wake until
  // endConstruction wakes the given roots.
  void beginConstruction() { ++constructing_; }
  void endConstruction(const std::vector<GameObject*>& roots);

  // --- sequences and delayed calls
  void startSequence(Component& owner, Task sequence);
  void stopSequences(const Component& owner);
  size_t sequenceCount() const;
  void invoke(Component* owner, double seconds, std::function<void()> fn);

  // --- callbacks from the physics backend
  void sendTriggerEnter(GameObject& trigger, GameObject& other);
  void sendTriggerStay(GameObject& trigger, GameObject& other);
  void sendTriggerExit(GameObject& trigger, GameObject& other);
  void sendCollisionEnter(GameObject& body, const Collision& contact);

  // Runs a callback of a component; a failure is logged as one debug line, never thrown on.
  void guarded(Component& c, const char* hook, const std::function<void()>& fn);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint64_t serial = 0;
  };

 public:
  struct Sequence;
  struct DelayedCall;

 private:
  GameObject* newObject(std::string name, Transform* parent, bool asTemplate);
  void changeParent(Transform& child, Transform* parent);
  void moveSibling(Transform& t, int index);
  void activeChanged(GameObject& object);
  void refreshLifecycle(GameObject& object, bool parentActive);
  void updateLive(Component& c);
  void registerComponent(Component& c);
  void destroyNow(GameObject& object);
  void collectSubtree(GameObject& object, std::vector<GameObject*>& out);

  void fixedStepPhase(double dt);
  void startPhase();
  void updatePhase();
  void resumePhase();
  void delayedPhase();
  void destroyPhase();
  void compactComponents();
  void resume(Sequence& seq);
  bool sequenceReady(const Sequence& seq) const;
  bool sequenceReadyGuarded(Sequence& seq);

  WorldSettings settings_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  std::vector<Transform*> roots_;
  std::vector<Transform*> templateRoots_;
  std::vector<Component*> components_;  // creation order; nullptr once destroyed
  std::vector<Component*> awaitingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<std::unique_ptr<Sequence>> sequences_;
  std::vector<DelayedCall> delayed_;
  std::vector<WorldSystem*> systems_;
  std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;  // after the objects: see ~World
  mutable std::vector<std::pair<const std::type_info*, void*>> systemLookups_;
  Input input_;
  SceneSource* sceneSource_ = nullptr;
  std::optional<int> pendingScene_;
  int sceneIndex_ = -1;
  std::string lastSceneError_;
  std::function<bool()> clockHold_;
  int constructing_ = 0;
  bool componentsDirty_ = false;
  double time_ = 0, fixedTime_ = 0, deltaTime_ = 0, realTime_ = 0, timeScale_ = 1;
  uint64_t frame_ = 0;
  uint64_t delayedOrder_ = 0;

 public:
  // Used by handles.
  GameObject* resolve(ObjectId id) const;
};

}  // namespace varnok
