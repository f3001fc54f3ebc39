// The hub's "wsEventNewGame" and what each reply leads to. Error "2" is the server asking for a
// reload (play has closed) or for my games (a game of this event waits there).
#include "events/WSEventNewGame.hpp"

#include "duels/WSMain.hpp"
#include "duels/WSMyGames.hpp"
#include "events/WSEvent.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;

// Asks the server to open a game for the current event and acts on the answer. openNewGame()
// checks whether play is possible, newGameRequest() sends the form, and responseAction() either
// starts a series, shows a message or passes an error to actOnError(). The event is read from
// WSEvent at each of these steps rather than stored here. Once the player is on the way to another
// screen, paused keeps openNewGame() from starting anything more.
std::string WSEventNewGame::requestKey(int gameType, int flag) {
  return std::to_string(gameType) + std::to_string(flag);
}

void WSEventNewGame::openNewGame() {
  // hasEvents() has to come before getCurrentModel(), so the model is only asked for when there
  // are events.
  if (paused || !WSEvent::hasEvents()) return;
  const EventModel& m = WSEvent::getCurrentModel();
  if (!m.eventRun) return;
  // A team event with flag 0 has no team to send yet, so the choice panel opens and no request is
  // made. The player has to call openNewGame() again after choosing.
  if (m.gameType == WSEvent::kTeamEvent && m.score.flag == 0) {
    setShown(panelFlag, true);
    return;
  }
  newGameRequest();
}

void WSEventNewGame::newGameRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        // Read when the form is built, so a repeated request carries the current team. Key and
        // fields come from the same model: kind 13 with flag 0 gives the key "130".
        const EventModel& m = WSEvent::getCurrentModel();
        return RequestForm{"wsEventNewGame",
                           requestKey(m.gameType, m.score.flag),
                           {{"gameType", std::to_string(m.gameType)},
                            {"point", std::to_string(WSMain::point)},
                            {"flag", std::to_string(m.score.flag)}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void WSEventNewGame::wsUpdate() { newGameRequest(); }

RequestScreen WSEventNewGame::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &WSEventNewGame::wsUpdate));
}

// Besides "99", error "2" asks for a reload (play has closed) or for my games.
void WSEventNewGame::actOnError(const ErrorModel& error) {
  // Both the code and the action must match. An error "2" with some other action falls through to
  // the last branch with the remaining errors.
  if (error.errCode == "2" && error.action == "reload") {
    popupEngine::showPopup(error, false, popupEngine::callOf(this, &WSEventNewGame::reloadScreen));
  } else if (error.errCode == "2" && error.action == "mygames") {
    popupEngine::showPopup(error, false, popupEngine::callOf(this, &WSEventNewGame::actionMyGames));
  } else {
    RequestSequence::updateAppOn99(popupEngine::callOf(this, &WSEventNewGame::updateApp))(error);
  }
}

void WSEventNewGame::responseAction(std::string data) {
  std::optional<BaseSuccessModel> reply = RequestSequence::read<BaseSuccessModel>(
      requestScreen(), data, [this](const ErrorModel& error) { actOnError(error); });
  if (!reply) return;
  // Any result but 1 shows the server's message with no follow-up, so the player stays on this
  // screen.
  if (reply->data.result != 1) {
    popupEngine::newGameOpenedMessage(reply->data.message, nullptr);
    return;
  }
  const EventModel& m = WSEvent::getCurrentModel();
  // These kinds start their games straight away and skip the message; the other kinds show it and
  // go to my games from its callback.
  if (m.gameType == 13 || m.gameType == 15) {
    startSeries(m.gameType, m.scenes);
    return;
  }
  popupEngine::newGameOpenedMessage(reply->data.message,
                                    popupEngine::callOf(this, &WSEventNewGame::actionMyGames));
}

// Shared by both ways out to another screen. Nothing in this class sets paused back to false, so
// call it only when navigation follows.
void WSEventNewGame::leave() {
  screen::playClick();
  paused = true;
  setShown(panelLoading, true);
}

void WSEventNewGame::startSeries(int gameType, const std::string& scenes) {
  leave();
  navigationEngine::actionStartMultiGame(0, "", 0, gameType, scenes);
}

// Serves as the callback of both the success message and the "mygames" error. The menu is selected
// before navigating, so the choice is in place when the next screen opens.
void WSEventNewGame::actionMyGames() {
  leave();
  WSMyGames::gameMenu = WSMyGames::Menu::active;
  navigationEngine::actionGoMyGames();
}

// Unlike the other exits this one does not go through leave(), so paused and the loading panel
// stay as they were.
void WSEventNewGame::reloadScreen() { navigationEngine::actionReloadScene(); }

void WSEventNewGame::updateApp() { navigationEngine::actionRate(false); }

void WSEventNewGame::describe(TypeBuilder<WSEventNewGame>& t) {
  t.field("panelLoading", &WSEventNewGame::panelLoading)
      .field("panelWsLoading", &WSEventNewGame::panelWsLoading)
      .field("panelFlag", &WSEventNewGame::panelFlag)
      .field("paused", &WSEventNewGame::paused)
      .field("isRunning", &WSEventNewGame::isRunning)
      .method("openNewGame", &WSEventNewGame::openNewGame)
      .method("newGameRequest", &WSEventNewGame::newGameRequest)
      .method("wsUpdate", &WSEventNewGame::wsUpdate)
      .method("responseAction", &WSEventNewGame::responseAction)
      .method("actionMyGames", &WSEventNewGame::actionMyGames)
      .method("reloadScreen", &WSEventNewGame::reloadScreen)
      .method("updateApp", &WSEventNewGame::updateApp);
}

}  // namespace varnok
