// Names under which scene files and the headless runner reach the intro flight and the sprite
// animation. A repeat returns the first registration, so tests may call this freely.
#include "play/IntroTypes.hpp"

#include "play/introSmoothMove.hpp"
#include "play/spriteAnimation.hpp"

namespace varnok {

void registerIntroTypes() {
  auto& r = TypeRegistry::global();
  r.add<introSmoothMove>("introSmoothMove");
  r.add<spriteAnimation>("spriteAnimation");
}

}  // namespace varnok
