// Reads the online profile kept by the online home. Before the first profile reply every field
// shows its starting value.
#include "duels/DuelDump.hpp"

#include "duels/WSMain.hpp"

namespace varnok {

nlohmann::ordered_json profileJson() {
  return {{"userId", WSMain::userId},
          {"username", WSMain::username},
          {"point", WSMain::point},
          {"userChar", WSMain::userChar},
          {"myGamesCount", WSMain::myGamesCount},
          {"bronzeCupCount", WSMain::bronzeCupCount},
          {"silverCupCount", WSMain::silverCupCount},
          {"goldCupCount", WSMain::goldCupCount},
          {"allstarCupCount", WSMain::allstarCupCount},
          {"played", WSMain::played},
          {"winCount", WSMain::winCount},
          {"hasEvent", WSMain::hasEvent}};
}

}  // namespace varnok
