// Play again: the kind is the one just played (the duel run state's cup), the game list that of
// the first stored event of that kind. Any error ends play again for this screen.
#include "events/WSEventNewGameEnd.hpp"

#include "duels/WSMain.hpp"
#include "duels/multiEndEngine.hpp"
#include "events/WSEvent.hpp"
#include "events/WSEventNewGame.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/WSUtility.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;

void WSEventNewGameEnd::openNewGame() {
  if (paused || !WSEvent::hasEvents() || !WSEvent::getCurrentModel().eventRun) return;
  newGameRequest();
}

void WSEventNewGameEnd::newGameRequest() { startSequence(newGameSequence()); }

void WSEventNewGameEnd::wsUpdate() { newGameRequest(); }

Task WSEventNewGameEnd::newGameSequence() {
  if (isRunning) co_return;
  isRunning = true;
  setShown(panelWsLoading, true);
  int kind = multiEndEngine::multiCup;
  int flag = WSEvent::getCurrentModel().score.flag;
  FormFields fields{{"gameType", std::to_string(kind)},
                    {"point", std::to_string(WSMain::point)},
                    {"flag", std::to_string(flag)}};
  HttpResult reply = co_await WSUtility::post("wsEventNewGame", WSEventNewGame::requestKey(kind, flag), fields);
  isRunning = false;
  if (reply.failed()) {
    setShown(panelWsLoading, false);
    popupEngine::connectionError(popupEngine::callOf(this, &WSEventNewGameEnd::wsUpdate));
    co_return;
  }
  responseAction(reply.body);
}

void WSEventNewGameEnd::responseAction(std::string data) {
  std::optional<BaseSuccessModel> reply = BaseSuccessModel::CreateFromJSON(data);
  setShown(panelWsLoading, false);
  if (!reply) {
    popupEngine::connectionError(popupEngine::callOf(this, &WSEventNewGameEnd::wsUpdate));
    return;
  }
  if (reply->error.isError()) {
    popupEngine::showPopup(reply->error, true, nullptr);
    setShown(btnPlayAgain, false);
    return;
  }
  std::string scenes = WSEvent::getEventGameScenes();
  if (scenes.empty()) {
    // The stored list no longer holds this kind: there are no games to start, so the player
    // is not left behind the leaving overlay.
    setShown(btnPlayAgain, false);
    return;
  }
  screen::playClick();
  paused = true;
  setShown(panelLoading, true);
  navigationEngine::actionStartMultiGame(0, "", 0, multiEndEngine::multiCup, scenes);
}

void WSEventNewGameEnd::describe(TypeBuilder<WSEventNewGameEnd>& t) {
  t.field("panelLoading", &WSEventNewGameEnd::panelLoading)
      .field("panelWsLoading", &WSEventNewGameEnd::panelWsLoading)
      .field("btnPlayAgain", &WSEventNewGameEnd::btnPlayAgain)
      .field("paused", &WSEventNewGameEnd::paused)
      .field("isRunning", &WSEventNewGameEnd::isRunning)
      .method("openNewGame", &WSEventNewGameEnd::openNewGame)
      .method("newGameRequest", &WSEventNewGameEnd::newGameRequest)
      .method("wsUpdate", &WSEventNewGameEnd::wsUpdate)
      .method("responseAction", &WSEventNewGameEnd::responseAction);
}

}  // namespace varnok
