// The animation loop. A frame list that is empty, or an interval of no time, would spin within
// one frame for ever, so both are guarded: the loop then waits a frame at least.
#include "play/spriteAnimation.hpp"

#include <cmath>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"

namespace varnok {

void spriteAnimation::Start() { playAnimation(); }

void spriteAnimation::playAnimation() {
  // A second start would run two loops over the same frames, twice as fast.
  stopAllSequences();
  startSequence(sAnimation());
}

Task spriteAnimation::sAnimation() {
  if (sprites.empty())
    debugLog("spriteAnimation on " + gameObject().name() + ": no frames to show");
  while (true) {
    if (!sprites.empty()) {
      if (i < 0 || i >= static_cast<int>(sprites.size())) i = 0;
      if (Image* image = spriteImage.get()) image->sprite = sprites[static_cast<size_t>(i)];
      ++i;
      if (i >= static_cast<int>(sprites.size())) i = 0;
    }
    if (delaytime > 0) {
      // As a float 0.1 is 0.1000000015: rounded to the microsecond, the interval is the one the
      // scene gives, and a frame landing exactly on it changes the picture on time.
      co_await wait(std::round(static_cast<double>(delaytime) * 1e6) / 1e6);
    } else {
      co_await nextFrame();
    }
  }
}

void spriteAnimation::describe(TypeBuilder<spriteAnimation>& t) {
  t.field("sprites", &spriteAnimation::sprites)
      .field("spriteImage", &spriteAnimation::spriteImage)
      .field("delaytime", &spriteAnimation::delaytime)
      .field("i", &spriteAnimation::i)
      .method("playAnimation", &spriteAnimation::playAnimation);
}

}  // namespace varnok
