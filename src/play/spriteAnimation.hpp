// A looping picture animation on an image: the frames one after the other at a fixed interval,
// for as long as the object lives and is active.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class spriteAnimation : public Component {
 public:
  std::vector<std::string> sprites;  // the frames, in order
  Handle<Image> spriteImage;
  float delaytime = 0.1f;  // seconds per frame
  int i = 0;               // the next frame

  void Start() override;
  void playAnimation();

  static void describe(TypeBuilder<spriteAnimation>& t);

 private:
  Task sAnimation();
};

}  // namespace varnok
