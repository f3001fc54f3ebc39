// The opening intro, once per run of the app: after a second the overlay's halves slide apart
// for three seconds with the wings sound; later openings of its scene remove it at once.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class introSmoothMove : public Component {
 public:
  static constexpr double kStartDelay = 1.0;
  static constexpr double kMoveSeconds = 3.0;

  float speed = 10;  // distance per physics step
  ObjectRef objLeft;
  ObjectRef objRight;
  ObjectRef canvas;
  bool startAnimation = false;

  void Start() override;
  void FixedUpdate() override;
  void playIntroSound();

  static void describe(TypeBuilder<introSmoothMove>& t);

 private:
  Task controlAnimation();
  void removeCanvas();
  void letPressesThroughOnceApart();
};

}  // namespace varnok
