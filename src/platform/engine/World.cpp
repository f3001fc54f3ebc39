// The frame loop and the object table. Frame order: input, fixed steps (FixedUpdate, physics,
// trigger and contact callbacks), Start of new components, Update, resumed sequences, delayed
// calls and destructions that fell due, a requested scene load, drawing.
#include "platform/engine/World.hpp"

#include <algorithm>
#include <atomic>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

namespace {
// The world that handles and static game actions go through. It is null when no world is alive, so
// the helpers in detail test it before use.
World* g_current = nullptr;
// Worlds alive, oldest first; the newest is the current one.
std::vector<World*>& liveWorlds() {
  // A function-local static is built on first use, so a World constructed during static
  // initialisation elsewhere still finds the list ready.
  static std::vector<World*> worlds;
  return worlds;
}
// Starts at 1 because 0 has its own meaning: a freed slot carries serial 0, and a delayed call
// with owner serial 0 belongs to nobody.
std::atomic<uint64_t> g_nextSerial{1};
// Slack for sums of floating-point seconds: a step, wait or delayed call due exactly now must not
// slip a frame because time_ fell a rounding error short.
constexpr double kClockEpsilon = 1e-9;
}  // namespace

// Relaxed ordering is enough: callers need distinct numbers, not any ordering of other memory
// around them.
uint64_t nextSerial() { return g_nextSerial.fetch_add(1, std::memory_order_relaxed); }

// One started coroutine chain. root owns the frames, while leaf is the innermost suspended
// coroutine, the one to continue. The list holds these by unique_ptr, so a reference stays good
// while the list grows.
struct World::Sequence {
  Component* owner = nullptr;
  Task root;
  coro::coroutine_handle<> leaf;
  WaitCondition condition;
  // Set when the sequence is stopped, fails or finishes. It is only a mark: resumePhase removes
  // the entry later. Once it is set, owner may dangle and must not be read.
  bool cancelled = false;
  // True while the coroutine is on the call stack. Its frame must not be freed then, so destroyNow
  // and resumePhase both test this flag.
  bool running = false;
};

struct World::DelayedCall {
  double due = 0;
  uint64_t order = 0;
  ObjectId ownerObject;
  uint64_t ownerSerial = 0;  // 0: owned by nobody (delayed destruction)
  std::function<void()> fn;
};

namespace {
// Set by resume for the time a coroutine runs, so that an awaited wait can find the sequence it
// belongs to.
World::Sequence* g_runningSequence = nullptr;
}

namespace detail {
GameObject* resolveObject(ObjectId id) { return g_current ? g_current->resolve(id) : nullptr; }
// Resolves in two steps, object by slot and serial, then component by serial, so a component that
// has gone gives null even when its object lives on.
Component* resolveComponent(ObjectId owner, uint64_t serial) {
  GameObject* o = resolveObject(owner);
  return o ? o->componentBySerial(serial) : nullptr;
}
ObjectId idOf(const GameObject& object) { return object.id(); }
ObjectId ownerIdOf(const Component& c) { return c.gameObject().id(); }
uint64_t serialOf(const Component& c) { return c.serial(); }

// Called from inside a running coroutine as it suspends. It stores where to continue and when;
// sequenceReady and resume read both in a later frame.
void suspendCurrentSequence(coro::coroutine_handle<> leaf, WaitCondition condition) {
  if (!g_runningSequence) {
    errorLog("a timed wait was awaited outside a running sequence; it will never resume");
    return;
  }
  g_runningSequence->leaf = leaf;
  g_runningSequence->condition = std::move(condition);
}
double currentGameTime() { return g_current ? g_current->time() : 0; }
uint64_t currentFrame() { return g_current ? g_current->frameCount() : 0; }
}  // namespace detail

// The scale is copied out of the settings, so setTimeScale changes the running value and leaves
// settings_ as given.
World::World(WorldSettings settings) : settings_(settings), timeScale_(settings.timeScale) {
  liveWorlds().push_back(this);
  g_current = this;
}

World::~World() {
  // Works on a copy because destroyNow removes each root from roots_ or templateRoots_ while this
  // loop runs.
  std::vector<Transform*> all = roots_;
  all.insert(all.end(), templateRoots_.begin(), templateRoots_.end());
  for (Transform* t : all) destroyNow(t->gameObject());
  sequences_.clear();
  // Components are gone before the systems they registered with.
  systems_.clear();
  systemLookups_.clear();
  ownedSystems_.clear();
  std::erase(liveWorlds(), this);
  // Only the current world hands over, to the newest one left. Destroying an older world leaves
  // g_current alone.
  if (g_current == this) g_current = liveWorlds().empty() ? nullptr : liveWorlds().back();
}

World* World::current() { return g_current; }

// An id is good only while its serial matches the slot. If slot 3 held serial 10 and was reused
// with serial 25, the id {3, 10} gives null instead of the new object.
GameObject* World::resolve(ObjectId id) const {
  if (id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.serial == id.serial ? s.object.get() : nullptr;
}

GameObject* World::object(ObjectId id) const { return resolve(id); }

// --- objects

GameObject* World::newObject(std::string name, Transform* parent, bool asTemplate) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // A reused index still gets a fresh serial; this is what makes ids of the former occupant fail
  // in resolve.
  ObjectId id{index, nextSerial()};
  slots_[index].serial = id.serial;
  slots_[index].object = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject* o = slots_[index].object.get();
  ++liveObjects_;
  // Anything created under a template is a template too, whatever the caller asked for, so it can
  // never become active by itself.
  o->template_ = asTemplate || (parent && parent->gameObject().isTemplate());
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  } else {
    (o->template_ ? templateRoots_ : roots_).push_back(&o->transform_);
  }
  // During construction the object stays asleep until endConstruction, so no hook sees a
  // half-built hierarchy.
  if (!constructing_) refreshLifecycle(*o, !parent || parent->gameObject().activeInHierarchy());
  return o;
}

GameObject* World::createObject(std::string name, Transform* parent) {
  return newObject(std::move(name), parent, false);
}

GameObject* World::createTemplate(std::string name, Transform* parent) {
  return newObject(std::move(name), parent, true);
}

// Moves the child's pointer from its old list to the new one. Each transform sits in exactly one
// list: its parent's children, roots_ or templateRoots_.
void World::changeParent(Transform& child, Transform* parent) {
  GameObject& o = child.gameObject();
  if (child.parent_) {
    child.detachFromParent();
  } else {
    auto& list = o.isTemplate() ? templateRoots_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &child), list.end());
  }
  child.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&child);
  } else {
    (o.isTemplate() ? templateRoots_ : roots_).push_back(&child);
  }
  // Taken out of a doomed parent before the end of the frame: it stays in the game, unless
  // it was destroyed itself or goes under another doomed object.
  bool doomedHere = parent && parent->gameObject().pendingDestroy_;
  // pendingDestroy_ the list holds only objects passed to destroy, while the flag covers their
  // whole subtrees. A flagged object that is not listed was therefore doomed through an ancestor,
  // and can be spared.
  if (o.pendingDestroy_ && !doomedHere &&
      std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &o) == pendingDestroy_.end()) {
    // Descendants inherited the mark as well and are spared with it, except those listed in their
    // own right.
    std::vector<GameObject*> subtree;
    collectSubtree(o, subtree);
    for (GameObject* s : subtree)
      if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), s) == pendingDestroy_.end())
        s->pendingDestroy_ = false;
  }
}

void World::moveSibling(Transform& t, int index) {
  auto& list =
      t.parent_ ? t.parent_->children_ : (t.gameObject().isTemplate() ? templateRoots_ : roots_);
  list.erase(std::remove(list.begin(), list.end(), &t), list.end());
  // The index counts positions after the removal. In [A, B, C], moving A to 1 leaves [B, C] and
  // gives [B, A, C]. Negative values go to the front, values past the end to the back.
  size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &t);
}

void World::keepAcrossLoads(GameObject& object) {
  // loadSceneNow looks at the keep flag on roots only, so the object has to be a root for the flag
  // to count.
  if (object.transform().parent()) object.transform().setParent(nullptr);
  object.keepAcrossLoads_ = true;
}

void World::destroy(GameObject* object, double delay) {
  if (!object) return;
  if (delay > 0) {
    // The delayed call keeps a handle, not the raw pointer, since the object may go earlier by
    // another route; destroy accepts null. When due, it runs in delayedPhase, so the object still
    // goes in that same frame's destroyPhase.
    ObjectRef target(object);
    invoke(nullptr, delay, [this, target] { destroy(target.get()); });
    return;
  }
  if (object->pendingDestroy_) return;
  // The whole subtree stops taking callbacks at once; it goes at the end of the frame.
  std::vector<GameObject*> subtree;
  collectSubtree(*object, subtree);
  for (GameObject* o : subtree) o->pendingDestroy_ = true;
  // Only the top object is listed. changeParent depends on this to tell a direct destruction from
  // an inherited mark.
  pendingDestroy_.push_back(object);
}

// Appends parents before their children. destroyNow relies on this order when it walks the result
// backwards.
void World::collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* c : object.transform().children()) collectSubtree(c->gameObject(), out);
}

// Removes a subtree at once, in passes: OnDisable everywhere, OnDestroy everywhere, sequences
// stopped, the top unlinked from its list, and last the objects freed.
void World::destroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  // Every callback runs while the whole subtree still exists.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_)
      if (c->live_) {
        // Cleared before the hook, so a nested state change inside OnDisable cannot send OnDisable
        // a second time.
        c->live_ = false;
        guarded(*c, "OnDisable", [&] { c->OnDisable(); });
      }
  }
  for (GameObject* o : subtree) {
    // A component that never had Awake gets no OnDestroy, so the two hooks stay paired.
    for (auto& c : o->components_)
      if (c->awoken_) guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) stopSequences(*c);
  }
  // Frames of stopped sequences may refer to the components: free them first. The list
  // itself shrinks only between phases, so a phase walking it is never disturbed.
  for (auto& s : sequences_)
    if (s->cancelled && !s->running) s->root = Task();
  Transform& t = object.transform();
  if (t.parent_) {
    t.detachFromParent();
  } else {
    auto& list = object.isTemplate() ? templateRoots_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &t), list.end());
  }
  // Backwards means children are freed before their parents.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    // The entry is nulled, not erased, because a phase may be walking components_ by index.
    // compactComponents closes the gaps later.
    for (auto& c : o->components_) {
      if (c->slot_ < components_.size() && components_[c->slot_] == c.get())
        components_[c->slot_] = nullptr;
      if (!c->started_) std::erase(awaitingStart_, c.get());
    }
    componentsDirty_ = true;
    // Also drops descendants that were listed themselves, so destroyPhase never meets a freed
    // pointer.
    std::erase(pendingDestroy_, o);
    Slot& slot = slots_[o->id().index];
    // The serial goes first, so a lookup by the old id already fails while the object's destructor
    // runs.
    slot.serial = 0;
    freeSlots_.push_back(o->id().index);
    --liveObjects_;
    slot.object.reset();
  }
}

GameObject* World::find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    size_t start = 0;
    // Path search, one level per part. For "a/b" it finds "a" among the roots, then "b" among its
    // children. It takes the first match on each level and does not go back to try a second "a".
    const std::vector<Transform*>* level = &roots_;
    GameObject* found = nullptr;
    // start may equal the length: after "a/" the last part is empty and matches only a child with
    // an empty name.
    while (start <= name.size()) {
      size_t end = name.find('/', start);
      std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
      found = nullptr;
      for (Transform* t : *level) {
        GameObject& o = t->gameObject();
        if (o.name() == part && o.activeInHierarchy() && !o.isPendingDestroy()) {
          found = &o;
          break;
        }
      }
      if (!found || end == std::string_view::npos) return found;
      level = &found->transform().children();
      start = end + 1;
    }
    return found;
  }
  GameObject* found = nullptr;
  visitActive([&](GameObject& o) {
    if (o.name() == name) found = &o;
    return !found;
  });
  return found;
}

Component* World::findComponent(std::string_view typeName) const {
  Component* found = nullptr;
  visitActive([&](GameObject& o) {
    for (const auto& c : o.components()) {
      // Components without a registered type cannot match by name and are passed over. The
      // templated overload uses dynamic_cast and has no such limit.
      if (c->enabled() && c->type() && c->type()->isA(typeName)) {
        found = c.get();
        break;
      }
    }
    return !found;
  });
  return found;
}

namespace {
bool visitActiveFrom(Transform& t, const std::function<bool(GameObject&)>& visit) {
  GameObject& o = t.gameObject();
  // True here means "carry on": the inactive or doomed object is skipped with everything below it,
  // but its siblings are still visited. False from visit ends the whole walk.
  if (!o.activeSelf() || o.isPendingDestroy()) return true;
  if (!visit(o)) return false;
  for (Transform* c : t.children())
    if (!visitActiveFrom(*c, visit)) return false;
  return true;
}
// Unlike visitActiveFrom, this also reaches inactive objects and those marked for destruction.
void visitAllFrom(Transform& t, const std::function<void(GameObject&)>& visit) {
  visit(t.gameObject());
  for (Transform* c : t.children()) visitAllFrom(*c, visit);
}
}  // namespace

// Starts from roots_ alone, so templates are not visited.
void World::visitActive(const std::function<bool(GameObject&)>& visit) const {
  for (Transform* t : roots_)
    if (!visitActiveFrom(*t, visit)) return;
}

void World::visitAll(const std::function<void(GameObject&)>& visit) const {
  for (Transform* t : roots_) visitAllFrom(*t, visit);
}

// --- lifecycle

void World::registerComponent(Component& c) {
  c.createdFrame_ = frame_;
  // Remembers the position in components_, which lets destroyNow clear the entry without a search.
  // compactComponents must renumber it.
  c.slot_ = components_.size();
  components_.push_back(&c);
  awaitingStart_.push_back(&c);
  activeChanged(c.gameObject());  // wakes it now only when its object is active
}

void World::activeChanged(GameObject& object) {
  // Changes made during construction are not lost: endConstruction refreshes from the roots and
  // reads the flags as they then stand.
  if (constructing_) return;
  Transform* p = object.transform().parent();
  refreshLifecycle(object, !p || p->gameObject().activeInHierarchy());
}

// Recomputes the state of an object and its descendants. All components of one object get Awake
// before any gets OnEnable, and a parent is settled before its children.
void World::refreshLifecycle(GameObject& o, bool parentActive) {
  bool active = parentActive && o.active_ && !o.template_;
  bool changed = active != o.hierarchyActive_;
  o.hierarchyActive_ = active;
  if (active) {
    o.everActive_ = true;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (!c.awoken_) {
        // Set before the hook, so Awake runs once even if it toggles the object and re-enters this
        // method.
        c.awoken_ = true;
        guarded(c, "Awake", [&] { c.Awake(); });
      }
    }
  }
  // Runs for inactive objects too, since this is where their live components receive OnDisable.
  for (size_t i = 0; i < o.components_.size(); ++i) updateLive(*o.components_[i]);
  // Sequences stop when the object leaves the active hierarchy. Disabling just the component
  // leaves them running.
  if (!active && changed) {
    for (auto& c : o.components_) stopSequences(*c);
  }
  for (size_t i = 0; i < o.transform_.children_.size(); ++i)
    refreshLifecycle(o.transform_.children_[i]->gameObject(), active);
}

void World::updateLive(Component& c) {
  bool live = c.awoken_ && c.enabled_ && c.gameObject().activeInHierarchy();
  if (live == c.live_) return;
  // Stored before the hook, so a hook that calls back in here compares against the new state and
  // does not repeat itself.
  c.live_ = live;
  if (live) {
    guarded(c, "OnEnable", [&] { c.OnEnable(); });
  } else {
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::endConstruction(const std::vector<GameObject*>& roots) {
  // Constructions nest. At depth 2 this drops to 1 and returns without waking anything; the call
  // that reaches 0 refreshes the roots it was given.
  if (constructing_ > 0) --constructing_;
  if (constructing_) return;
  for (GameObject* o : roots) {
    Transform* p = o->transform().parent();
    refreshLifecycle(*o, !p || p->gameObject().activeInHierarchy());
  }
}

void World::guarded(Component& c, const char* hook, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    errorLog(std::string(hook) + " of " + (c.type() ? c.type()->name : "component") + " on " +
             c.gameObject().name() + " failed: " + e.what());
  } catch (...) {
    errorLog(std::string(hook) + " of " + (c.type() ? c.type()->name : "component") + " on " +
             c.gameObject().name() + " failed");
  }
}

// --- frames

void World::runFrame(double realSeconds) {
  // Counted before anything else, so components made before the first frame carry frame 0 and may
  // start in frame 1.
  ++frame_;
  realTime_ += realSeconds;
  input_.beginFrame();
  for (WorldSystem* s : systems_) s->onInput(*this);

  // A held clock gives a zero delta: game time and fixed steps stand still while Update, drawing
  // and realTime_ go on.
  bool held = clockHold_ && clockHold_();
  deltaTime_ = held ? 0 : realSeconds * timeScale_;
  time_ += deltaTime_;
  // Runs as many whole steps as fit and carries the rest over. With a step of 0.02 and frames of
  // 0.05, the first frame runs two steps (to 0.04) and the second three (to 0.10).
  while (fixedTime_ + settings_.fixedStep <= time_ + kClockEpsilon) {
    fixedTime_ += settings_.fixedStep;
    fixedStepPhase(settings_.fixedStep);
  }
  startPhase();
  updatePhase();
  resumePhase();
  delayedPhase();
  destroyPhase();
  if (pendingScene_) {
    int index = *pendingScene_;
    // Cleared before loading, so a loadScene call made by a hook during the load is kept for the
    // next frame.
    pendingScene_.reset();
    loadSceneNow(index);
  }
  for (WorldSystem* s : systems_) s->onDraw(*this);
}

void World::fixedStepPhase(double dt) {
  // The count is taken up front, so components added by a callback wait for the next pass. Entries
  // destroyed meanwhile turn null, hence the test on each one.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->live_ && !c->gameObject().pendingDestroy_ &&
        (!c->type_ || c->type_->fixedUpdates))
      guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
  }
  // Physics follows every FixedUpdate of the step, so it sees what those callbacks changed.
  for (WorldSystem* s : systems_) s->onPhysicsStep(*this, dt);
}

void World::startPhase() {
  // Collected first, because a Start may create components and so grow awaitingStart_ while it
  // would be walked.
  std::vector<Component*> ready;
  std::erase_if(awaitingStart_, [&](Component* c) {
    if (c->gameObject().pendingDestroy_) return true;  // on its way out: it never starts
    // Start waits for a later frame than the creation: a component made in frame 5 is kept back in
    // frame 5 and starts in frame 6. One that is not live stays queued.
    if (c->createdFrame_ >= frame_ || !c->live_) return false;
    ready.push_back(c);
    return true;
  });
  for (Component* c : ready) {
    if (c->started_) continue;
    if (!c->live_) {
      // Hidden by an earlier Start of this same frame: it starts once it is shown again.
      awaitingStart_.push_back(c);
      continue;
    }
    c->started_ = true;
    guarded(*c, "Start", [c] { c->Start(); });
  }
}

// Follows startPhase, so a component gets its first Update in the same frame as its Start.
void World::updatePhase() {
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->live_ && !c->gameObject().pendingDestroy_ &&
        (!c->type_ || c->type_->updates))
      guarded(*c, "Update", [c] { c->Update(); });
  }
}

bool World::sequenceReady(const Sequence& seq) const {
  const WaitCondition& w = seq.condition;
  // The frame bound applies to every kind of wait, so even a condition that is already true holds
  // until that frame.
  if (frame_ < w.notBeforeFrame) return false;
  switch (w.kind) {
    case WaitCondition::Kind::NextFrame: return true;
    case WaitCondition::Kind::GameTime: return time_ + kClockEpsilon >= w.until;
    // A missing predicate counts as fulfilled.
    case WaitCondition::Kind::Predicate: return !w.predicate || w.predicate();
  }
  return false;
}

// A predicate is game code and may throw. The sequence is then cancelled, so the error is logged
// once and not every frame.
bool World::sequenceReadyGuarded(Sequence& seq) {
  try {
    return sequenceReady(seq);
  } catch (const std::exception& e) {
    errorLog("a wait condition of " + seq.owner->gameObject().name() + " failed: " + e.what() +
             "; the sequence is stopped");
  } catch (...) {
    errorLog("a wait condition of " + seq.owner->gameObject().name() +
             " failed; the sequence is stopped");
  }
  seq.cancelled = true;
  return false;
}

void World::resume(Sequence& seq) {
  // Resumes can nest, as when a sequence starts another one. The outer sequence is restored
  // afterwards so that its next wait is stored in the right place.
  Sequence* outer = g_runningSequence;
  g_runningSequence = &seq;
  seq.running = true;
  // Emptied before running. If leaf is still empty afterwards and the chain is not done, the
  // coroutine suspended without registering a wait.
  coro::coroutine_handle<> leaf = std::exchange(seq.leaf, {});
  detail::resumeChain(leaf);
  seq.running = false;
  g_runningSequence = outer;
  if (seq.cancelled) return;  // stopped from inside; its owner may be gone already
  if (seq.root.done()) {
    // A finished sequence is marked as cancelled too, which takes it out of sequenceCount and lets
    // resumePhase remove it.
    seq.cancelled = true;
    if (auto error = seq.root.error()) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errorLog("a sequence of " + seq.owner->gameObject().name() + " failed: " + e.what());
      } catch (...) {
        errorLog("a sequence of " + seq.owner->gameObject().name() + " failed");
      }
    }
  } else if (!seq.leaf) {
    errorLog("a sequence of " + seq.owner->gameObject().name() +
             " suspended without a wait; it is stopped");
    seq.cancelled = true;
  }
}

void World::startSequence(Component& owner, Task sequence) {
  if (!sequence.valid() || sequence.done()) return;
  if (!owner.gameObject().activeInHierarchy()) {
    errorLog("sequence not started: " + owner.gameObject().name() + " is inactive");
    return;
  }
  auto seq = std::make_unique<Sequence>();
  seq->owner = &owner;
  // The handle is read before the task is moved away on the next line.
  seq->leaf = sequence.handle();
  seq->root = std::move(sequence);
  Sequence& ref = *seq;
  sequences_.push_back(std::move(seq));
  // Runs at once up to the first wait, inside the caller's call, not in the next resumePhase.
  resume(ref);
}

// Only marks the entries, so it may be called from within a sequence or while resumePhase walks
// the list.
void World::stopSequences(const Component& owner) {
  for (auto& s : sequences_)
    if (s->owner == &owner) s->cancelled = true;
}

size_t World::sequenceCount() const {
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                           [](const auto& s) { return !s->cancelled; }));
}

void World::resumePhase() {
  // Sequences started during this pass have already run to their first wait, and the fixed count
  // keeps them from being looked at again this frame.
  for (size_t i = 0, n = sequences_.size(); i < n; ++i) {
    Sequence& s = *sequences_[i];
    // The cancelled test must come first: the owner of a cancelled sequence may no longer exist.
    if (s.cancelled || s.owner->gameObject().pendingDestroy_ || !sequenceReadyGuarded(s)) continue;
    resume(s);
  }
  std::erase_if(sequences_, [](const auto& s) { return s->cancelled && !s->running; });
}

void World::invoke(Component* owner, double seconds, std::function<void()> fn) {
  DelayedCall call;
  // Negative delays count as zero. The due time is in game seconds, so it follows the time scale
  // and the clock hold.
  call.due = time_ + std::max(seconds, 0.0);
  call.order = delayedOrder_++;
  if (owner) {
    // Ids are stored, not the pointer, so delayedPhase can tell whether the owner still exists.
    call.ownerObject = owner->gameObject().id();
    call.ownerSerial = owner->serial();
  }
  call.fn = std::move(fn);
  delayed_.push_back(std::move(call));
}

void World::delayedPhase() {
  // Due calls are moved out before any runs. A call may therefore invoke another; that one waits
  // for the next frame even with zero delay.
  std::vector<DelayedCall> due;
  std::erase_if(delayed_, [&](DelayedCall& c) {
    if (c.due > time_ + kClockEpsilon) return false;
    due.push_back(std::move(c));
    return true;
  });
  // Earlier due time first, then order of request. Calls (due 1.0, order 4), (1.0, 2) and (0.5, 9)
  // run as 9, 2, 4.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (DelayedCall& c : due) {
    if (c.ownerSerial == 0) {
      try {
        c.fn();
      } catch (const std::exception& e) {
        errorLog(std::string("a delayed call failed: ") + e.what());
      } catch (...) {
        errorLog("a delayed call failed");
      }
      continue;
    }
    Component* owner = detail::resolveComponent(c.ownerObject, c.ownerSerial);
    // A call whose owner is gone is dropped. An owner that is merely disabled still gets it.
    if (!owner) continue;
    guarded(*owner, "a delayed call", c.fn);
  }
}

void World::destroyPhase() {
  // A destruction may ask for more (OnDestroy destroying another object): repeat until done.
  while (!pendingDestroy_.empty()) {
    GameObject* o = pendingDestroy_.front();
    // A child marked with its parent goes with the parent.
    GameObject* top = o;
    // Climbs to the highest marked ancestor, passing unmarked ones on the way, so the largest
    // doomed subtree goes in one piece.
    for (Transform* p = o->transform().parent(); p; p = p->parent())
      if (p->gameObject().pendingDestroy_) top = &p->gameObject();
    destroyNow(*top);
  }
  compactComponents();
}

void World::compactComponents() {
  if (!componentsDirty_) return;
  // Closing the gaps shifts later entries, so each slot_ is rewritten to match. Creation order is
  // kept.
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  componentsDirty_ = false;
}

void World::removeSystem(WorldSystem* system) {
  std::erase(systems_, system);
  // The cached answers may point to the removed system, so they are dropped with it.
  systemLookups_.clear();
}

// --- scenes

bool World::loadSceneNow(int index) {
  if (!sceneSource_) {
    lastSceneError_ = "no scene source";
    errorLog("scene " + std::to_string(index) + " not loaded: no scene source");
    return false;
  }
  std::unique_ptr<PreparedScene> prepared;
  try {
    // Preparation comes before any destruction, so a scene that is refused leaves the current one
    // untouched.
    prepared = sceneSource_->prepare(*this, index);
  } catch (const std::exception& e) {
    lastSceneError_ = e.what();
    errorLog(std::string("scene not loaded: ") + e.what());
    return false;
  }
  lastSceneError_.clear();
  // Gathered first, since destroyNow edits the root lists.
  std::vector<Transform*> doomed;
  for (Transform* t : roots_)
    if (!t->gameObject().keepAcrossLoads_) doomed.push_back(t);
  for (Transform* t : templateRoots_)
    if (!t->gameObject().keepAcrossLoads_) doomed.push_back(t);
  for (Transform* t : doomed) destroyNow(t->gameObject());
  // No compaction here: a load asked for from inside a phase must not shift the list that
  // phase is walking. The end of the frame compacts.
  sceneIndex_ = index;
  prepared->instantiate(*this);
  for (WorldSystem* s : systems_) s->onSceneLoaded(*this, index);
  return true;
}

}  // namespace varnok

namespace varnok {

namespace {
// Runs a hook on the live components of an object that is still in the game.
// Both objects are looked up again before every call: a callback may destroy either one or
// load a scene.
void sendToLive(World& world, GameObject& target, const char* hook,
                const std::function<void(Component&)>& call, ObjectId other = {}) {
  // The id is copied because target may be gone after the first callback.
  ObjectId id = target.id();
  // The size is read again on every turn, so components added by a callback are reached as well.
  for (size_t i = 0;; ++i) {
    GameObject* t = world.object(id);
    if (!t || t->isPendingDestroy() || i >= t->components().size()) return;
    if (other.isSet()) {
      GameObject* o = world.object(other);
      if (!o || o->isPendingDestroy()) return;
    }
    Component& c = *t->components()[i];
    if (c.isActiveAndEnabled()) world.guarded(c, hook, [&] { call(c); });
  }
}
}  // namespace

void World::sendTriggerEnter(GameObject& trigger, GameObject& other) {
  sendToLive(
      *this, trigger, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); }, other.id());
}
void World::sendTriggerStay(GameObject& trigger, GameObject& other) {
  sendToLive(
      *this, trigger, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); }, other.id());
}
void World::sendTriggerExit(GameObject& trigger, GameObject& other) {
  sendToLive(
      *this, trigger, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); }, other.id());
}
void World::sendCollisionEnter(GameObject& body, const Collision& contact) {
  // A contact without another object passes an unset id, and sendToLive then checks only the body
  // between calls.
  sendToLive(
      *this, body, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(contact); },
      contact.other ? contact.other->id() : ObjectId{});
}

}  // namespace varnok
