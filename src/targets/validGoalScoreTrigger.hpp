// A goal mouth: counts an entering object with its prefix unless it is the one counted just
// before, stops it dead in the net, and can take the goal away once enough hits were made.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class validGoalScoreTrigger : public Component {
 public:
  static constexpr int kFreePlayMaxScored = 9;

  ObjectRef goal;
  std::string scoreText;
  int maxScored = 0;  // hits the goal survives
  int scored = 0;
  std::string lastScoreText;  // the name counted last
  bool playSound = false;
  bool canDestroy = false;
  bool canDestroyGoal = false;
  float destroyTime = 1.0f;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<validGoalScoreTrigger>& t);

 private:
  void countHit(GameObject& other);
};

}  // namespace varnok
