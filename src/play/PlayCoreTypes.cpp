// Names under which scene files, button bindings and the headless runner reach the scoreboard,
// the level end screen, the countdown and the game clock. A repeat returns the first registration.
#include "play/PlayCoreTypes.hpp"

#include "play/gameEndEngine.hpp"
#include "play/scoreBoardEngine.hpp"
#include "play/startCountdownEngine.hpp"
#include "play/timeTimer.hpp"

namespace varnok {

void registerPlayCoreTypes() {
  auto& r = TypeRegistry::global();
  r.add<scoreBoardEngine>("scoreBoardEngine");
  r.add<gameEndEngine>("gameEndEngine");
  r.add<startCountdownEngine>("startCountdownEngine");
  r.add<timeTimer>("timeTimer");
}

}  // namespace varnok
