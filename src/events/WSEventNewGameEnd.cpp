// Play again: the kind is the one just played (the duel run state's cup), the game list that of
// the first stored event of that kind. Any error ends play again for this screen.
#include "events/WSEventNewGameEnd.hpp"

#include "duels/WSMain.hpp"
#include "duels/multiEndEngine.hpp"
#include "events/WSEvent.hpp"
#include "events/WSEventNewGame.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;

void WSEventNewGameEnd::openNewGame() {
  if (paused || !WSEvent::hasEvents() || !WSEvent::getCurrentModel().eventRun) return;
  newGameRequest();
}

void WSEventNewGameEnd::newGameRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        int kind = multiEndEngine::multiCup;
        int flag = WSEvent::getCurrentModel().score.flag;
        return RequestForm{"wsEventNewGame",
                           WSEventNewGame::requestKey(kind, flag),
                           {{"gameType", std::to_string(kind)},
                            {"point", std::to_string(WSMain::point)},
                            {"flag", std::to_string(flag)}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void WSEventNewGameEnd::wsUpdate() { newGameRequest(); }

RequestScreen WSEventNewGameEnd::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &WSEventNewGameEnd::wsUpdate));
}

void WSEventNewGameEnd::responseAction(std::string data) {
  std::optional<BaseSuccessModel> reply = RequestSequence::read<BaseSuccessModel>(
      requestScreen(), data, [this](const ErrorModel& error) {
        RequestSequence::showError(error);
        setShown(btnPlayAgain, false);
      });
  if (!reply) return;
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
