// Saving policy of the stores: rested changes, natural moments, termination signals.
#include "platform/engine/StoreSaver.hpp"

#include <algorithm>
#include <csignal>

namespace varnok {

namespace {

volatile std::sig_atomic_t gTerminationSignal = 0;

extern "C" void rememberTerminationSignal(int signal) { gTerminationSignal = signal; }

}  // namespace

StoreSaver::~StoreSaver() {
  saveAll();
  for (Watched& w : stores_) w.store->setSavedBySaver(false);
}

void StoreSaver::watch(SavedStore& store) {
  if (std::any_of(stores_.begin(), stores_.end(),
                  [&](const Watched& w) { return w.store == &store; }))
    return;
  store.setSavedBySaver(true);
  stores_.push_back({&store, store.changeCount()});
}

void StoreSaver::forget(SavedStore& store) {
  auto it = std::find_if(stores_.begin(), stores_.end(),
                         [&](const Watched& w) { return w.store == &store; });
  if (it == stores_.end()) return;
  writer_.finish();
  store.saveChanges();
  store.setSavedBySaver(false);
  stores_.erase(it);
}

void StoreSaver::postAll() {
  for (Watched& w : stores_) {
    if (w.store->hasUnsavedChanges()) w.store->saveChangesWith(writer_);
    w.waiting = false;
  }
}

void StoreSaver::saveAll() {
  postAll();
  writer_.finish();
}

void StoreSaver::onDraw(World& world) {
  writer_.deliver();  // a failed write leaves its store unsaved again
  if (gTerminationSignal) {
    saveAll();
    endIfTerminationCame();
  }
  bool paused = world.timeScale() == 0;
  bool pausedNow = paused && !wasPaused_;
  wasPaused_ = paused;
  // A pause is a moment to write, not to wait: the writes go on while the pause panel shows.
  if (pausedNow) return postAll();
  for (Watched& w : stores_) consider(w, world.realTime());
}

void StoreSaver::consider(Watched& w, double now) {
  if (!w.store->hasUnsavedChanges()) {
    w.waiting = false;
    return;
  }
  uint64_t changes = w.store->changeCount();
  if (!w.waiting) {
    w = {w.store, changes, now, now, true};
  } else if (changes != w.seenChanges) {
    w.seenChanges = changes;
    w.lastChange = now;
  }
  if (now - w.lastChange < kRestSeconds && now - w.unsavedSince < kLongestWaitSeconds) return;
  // A failed write keeps its changes; the next try comes after another rest, not every frame.
  w.waiting = false;
  w.store->saveChangesWith(writer_);
}

void StoreSaver::saveBeforeTerminating() {
  struct sigaction action {};
  action.sa_handler = rememberTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace varnok

namespace varnok {

void StoreSaver::endIfTerminationCame() {
  if (int signal = gTerminationSignal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
}

}  // namespace varnok
