// Reads the run state for the dump; nothing here changes it.
// Before the start-up scene has made the run state, the run shows as empty.
#include "flow/FlowDump.hpp"

#include "flow/DuelRunState.hpp"
#include "flow/utilityEngine.hpp"

namespace varnok {

nlohmann::ordered_json runStateJson() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  int currentGame = 0;
  if (utilityEngine* u = utilityEngine::instance.get()) {
    currentGame = u->currentGame;
    for (const varnokGame& g : u->gameList)
      list.push_back({{"rank", g.rank},
                      {"gameSceneNumber", g.gameSceneNumber},
                      {"shootCount", g.shootCount},
                      {"target", g.target}});
  }
  return {{"cup", utilityEngine::cup},
          {"currentGame", currentGame},
          {"enjoyMode", utilityEngine::enjoyMode},
          {"isMultiplayerMode", utilityEngine::isMultiplayerMode},
          {"gameList", std::move(list)}};
}

nlohmann::ordered_json duelStateJson() {
  return {{"id", DuelRunState::id},
          {"multiCup", DuelRunState::multiCup},
          {"score", DuelRunState::score},
          {"shootedCount", DuelRunState::shootedCount},
          {"multiTime", DuelRunState::multiTime},
          {"username", DuelRunState::username},
          {"userChar", DuelRunState::userChar}};
}

}  // namespace varnok
