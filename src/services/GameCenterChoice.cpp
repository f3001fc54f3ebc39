// Read by the leaderboards' automatic sign-in and by the run state's showGameCenter and
// setGameCenter, so both keep the one preference the same way.
#include "services/GameCenterChoice.hpp"

#include <string>

#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/prefs/PreferenceStore.hpp"

namespace varnok {

namespace {
constexpr const char* kGameCenterChoiceKey = "GAMECENTER1";
}

bool gameCenterSignInWanted() {
  PreferenceStore* prefs = Services::get().prefs;
  return !prefs || prefs->getInt(kGameCenterChoiceKey, 0) == 0;
}

void storeGameCenterSignIn(bool wanted) {
  PreferenceStore* prefs = Services::get().prefs;
  if (!prefs) {
    debugLog(std::string("no preference store: ") + kGameCenterChoiceKey + " is not saved");
    return;
  }
  prefs->setInt(kGameCenterChoiceKey, wanted ? 0 : 1);
  prefs->saveSoon();
}

}  // namespace varnok
