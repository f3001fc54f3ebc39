// The game's sound clips, made at start-up by our synthesiser instead of read from files: one
// recipe per clip name of the sound player's table, and the looping background tune ("music").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundBuffer.hpp"

namespace varnok {

// The clip names that have a recipe, the tune last.
const std::vector<std::string>& synthesizedClipNames();

// The clip made by its recipe; an empty buffer for a name without one.
SoundBuffer synthesizeClip(std::string_view name);

// The same clip made in steps of a few milliseconds each (the tune a bar at a time), for a
// caller without threads that makes the clips between frames.
class ClipSynthesis {
 public:
  explicit ClipSynthesis(std::string name);
  const std::string& name() const { return name_; }
  bool done() const { return done_; }
  // One step of the work; the last one leaves the clip ready.
  void step();
  // The clip, once done.
  SoundBuffer take() { return std::move(clip_); }

 private:
  std::string name_;
  SoundBuffer clip_;
  int bar_ = 0;
  bool done_ = false;
};

}  // namespace varnok
