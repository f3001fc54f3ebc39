// The synthesised clips as WAV bytes, made one at a time instead of all at start-up: the next
// one in the background (a worker thread, or one clip per frame where there are no threads),
// and a clip a sound asks for before its turn at once, so that sound still plays.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnok {

class ClipMaker {
 public:
  using Wav = std::vector<uint8_t>;

  // Every clip with a recipe waits, in the order the first screens want them.
  ClipMaker();

  // Makes the next clip nobody has taken or is making yet and keeps it for take(); false when
  // none is left. Safe to call from another thread than take().
  bool makeNext();

  // The named clip's WAV bytes, made now when the background has not got to it, or nullopt
  // for a name without a recipe and for a clip already taken. Each clip is handed out once.
  std::optional<Wav> take(const std::string& name);

  // The clips made in the background and not taken yet, handed over all at once.
  std::vector<std::pair<std::string, Wav>> takeMade();

  // Clips not taken yet, made or not.
  size_t left() const;

 private:
  std::optional<std::string> claimNext();
  Wav waitFor(const std::string& name, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::deque<std::string> waiting_;    // not started
  std::vector<std::string> inMaking_;  // started by the background, not finished
  std::map<std::string, Wav> made_;    // finished, not taken
  std::condition_variable finished_;
};

}  // namespace varnok
