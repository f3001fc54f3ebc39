// Names under which scene files, button bindings and the headless runner reach the duel screens.
#include "duels/DuelTypes.hpp"

#include "duels/WSGameEnd.hpp"
#include "duels/WSMain.hpp"
#include "duels/WSMyGames.hpp"
#include "duels/invateGameEngine.hpp"
#include "duels/multiEndEngine.hpp"
#include "duels/multiMainEngine.hpp"
#include "duels/multiMyGamesEngine.hpp"
#include "duels/newGameEngine.hpp"
#include "duels/resCharSprites.hpp"

namespace varnok {

void registerDuelTypes() {
  auto& r = TypeRegistry::global();
  r.add<resCharSprites>("resCharSprites");
  r.add<WSMain>("WSMain");
  r.add<multiMainEngine>("multiMainEngine");
  r.add<newGameEngine>("newGameEngine");
  r.add<invateGameEngine>("invateGameEngine");
  r.add<WSMyGames>("WSMyGames");
  r.add<multiMyGamesEngine>("multiMyGamesEngine");
  r.add<WSGameEnd>("WSGameEnd");
  r.add<multiEndEngine>("multiEndEngine");
}

}  // namespace varnok
