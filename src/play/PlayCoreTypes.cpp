// Names under which scene files, button bindings and the headless runner reach the scoreboard,
// the level end screen, the countdown, the game clock and the level indicator. A repeat returns
// the first registration.
#include "play/PlayCoreTypes.hpp"

#include "play/gameEndEngine.hpp"
#include "play/levelsEngine.hpp"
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
  r.add<levelsEngine>("levelsEngine");
}

}  // namespace varnok
