// The names of the sounds played, in order, for the headless runner's state dump.
// The sound player records here whatever backend actually makes the noise.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varnok {

class PlayedSounds {
 public:
  static PlayedSounds& get();
  void record(std::string name) { names_.push_back(std::move(name)); }
  // The names since the previous take, repeats included; clears the list.
  std::vector<std::string> take() { return std::exchange(names_, {}); }

 private:
  std::vector<std::string> names_;
};

}  // namespace varnok
