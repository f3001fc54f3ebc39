// Registers the text catalogue, the screen text bindings and the language panel under the
// names scene files use. The bindings share their base's operations through the registry.
#include "localisation/LocalisationTypes.hpp"

#include "localisation/gameScreenLang.hpp"
#include "localisation/languageManager.hpp"
#include "localisation/mainScreenLang.hpp"
#include "localisation/multiEndScreenLang.hpp"
#include "localisation/multiEventEndScreenLang.hpp"
#include "localisation/multiEventMainScreenLang.hpp"
#include "localisation/multiLeaderboardScreenLang.hpp"
#include "localisation/multiMainScreenLang.hpp"
#include "localisation/multiMyGamesScreenLang.hpp"
#include "localisation/panelLanguageEngine.hpp"
#include "localisation/screenLang.hpp"
#include "localisation/winnerScreenLang.hpp"

namespace varnok {

void registerLocalisationTypes() {
  auto& r = TypeRegistry::global();
  r.add<languageManager>("languageManager");
  r.add<screenLang>("screenLang");
  r.add<gameScreenLang, screenLang>("gameScreenLang");
  r.add<mainScreenLang, screenLang>("mainScreenLang");
  r.add<multiMainScreenLang, screenLang>("multiMainScreenLang");
  r.add<multiMyGamesScreenLang, screenLang>("multiMyGamesScreenLang");
  r.add<multiEndScreenLang, screenLang>("multiEndScreenLang");
  r.add<multiLeaderboardScreenLang, screenLang>("multiLeaderboardScreenLang");
  r.add<multiEventMainScreenLang, screenLang>("multiEventMainScreenLang");
  r.add<multiEventEndScreenLang, screenLang>("multiEventEndScreenLang");
  r.add<winnerScreenLang, screenLang>("winnerScreenLang");
  r.add<panelLanguageEngine>("panelLanguageEngine");
}

}  // namespace varnok
