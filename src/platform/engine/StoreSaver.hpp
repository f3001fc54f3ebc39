// Picks the moments the data directory's stores are written: once their changes have rested a
// little (a burst of changes, such as the end of a game, becomes one write), and at once at the
// natural moments, when play pauses, the window is hidden or loses focus, and before the game
// exits (the window closing, SIGTERM). At most one write per store per frame, and each write
// still replaces the file whole. The writes are made on the saver's writer thread, so play never
// waits for the disk; leaving (hidden, closed, terminated, the saver gone) waits for them.
#pragma once

#include <vector>

#include "platform/base/SavedStore.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

class StoreSaver : public WorldSystem {
 public:
  // Changes are written after this long without a further change (real seconds, unscaled) ...
  static constexpr double kRestSeconds = 2.0;
  // ... or, for a store that keeps changing, this long after its first unsaved change.
  static constexpr double kLongestWaitSeconds = 10.0;

  StoreSaver() = default;
  ~StoreSaver() override;  // writes what is still unsaved and lets the stores go
  StoreSaver(const StoreSaver&) = delete;
  StoreSaver& operator=(const StoreSaver&) = delete;

  void watch(SavedStore& store);
  // Writes the store's pending changes, then leaves it to save itself again.
  void forget(SavedStore& store);

  // The end of every frame: stores whose changes rested are written; a pause or a termination
  // signal writes everything.
  void onDraw(World& world) override;

  // Writes every store with unsaved changes now (a natural moment: leaving, hiding, pausing)
  // and waits until the files are written.
  void saveAll();

  // Makes SIGTERM, SIGINT and SIGHUP end the process at the next frame's end, after saving,
  // instead of at once. For the headless game: the window hears them through SDL as a quit.
  static void saveBeforeTerminating();
  // After the game has closed (its stores saved): ends the process by the signal that came
  // while it was not running frames (waiting for input, say), if one did.
  static void endIfTerminationCame();

 private:
  struct Watched {
    SavedStore* store;
    uint64_t seenChanges = 0;
    double lastChange = 0;
    double unsavedSince = 0;
    bool waiting = false;
  };
  void consider(Watched& watched, double now);
  void postAll();

  BackgroundWriter writer_;  // first, so that it goes last
  std::vector<Watched> stores_;
  bool wasPaused_ = false;
};

}  // namespace varnok
