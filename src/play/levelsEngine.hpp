// The level indicator of an arcade game: shows which of the cup's ten games is about to start,
// blinking, and holds play back while it runs. Practice, duel and event games go without it.
#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class levelsEngine : public Component {
 public:
  static constexpr int kBlinks = 4;
  static constexpr double kBlinkSeconds = 0.5;
  static constexpr double kHoldSeconds = 2.0;

  ObjectRef panelLevels;
  std::vector<ObjectRef> levels;  // one indicator per rank 0..9 of the cup

  void Start() override;

  static void describe(TypeBuilder<levelsEngine>& t);

 private:
  Task levelsAnimation();
  void holdPlay(bool held);
  void showLevel(int rank, bool shown);
  void removePanel();
};

}  // namespace varnok
