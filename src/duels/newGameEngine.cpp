// Paging, the start button and the "wsNewGame" request. The page never leaves the kinds the
// scene offers, whatever step a caller gives.
#include "duels/newGameEngine.hpp"

#include <algorithm>

#include "duels/FriendsPanelRequest.hpp"
#include "duels/WSMain.hpp"
#include "duels/WSMyGames.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

// The player pages through game kinds and starts the one shown. The page number is static and
// doubles as the kind sent to the server, so the order of the pictures, the text keys and the
// server's kinds must agree. Cup kinds go straight to the request, later ones open the friends
// panel instead. A reply ends in a popup whose callback can lead on to my games, which also blocks
// further starts through paused.
void newGameEngine::Awake() {
  texts = {"multinewgame1", "multinewgame2", "multinewgame3", "multinewgame4"};
}

void newGameEngine::Start() {
  setShown(panelNewGame, false);
  // Step 0 moves nothing and makes no click, but it pulls a page kept from an earlier visit into
  // range, then sets the arrows and texts.
  navigation(0);
}

void newGameEngine::actionNewGamePanel(bool isOpen) {
  screen::playClick();
  setShown(panelNewGame, isOpen);
}

void newGameEngine::navigation(int step) {
  if (step != 0) screen::playClick();
  int pages = static_cast<int>(sprites.size());
  // The inner max keeps the upper bound at 0 when there are no pictures, since clamp needs its
  // bounds in order. With five pages, a step of 1 from page 4 stays on 4.
  current = std::clamp(current + step, 0, std::max(pages - 1, 0));
  setShown(btnLeft, current > 0);
  // With five pages the right arrow shows up to index 3. The signed count matters: with no pages
  // this compares with -2 and hides the arrow.
  setShown(btnRight, current <= pages - 2);
  showPage();
}

void newGameEngine::showPage() {
  int pages = static_cast<int>(sprites.size());
  // Players count from one, so index 0 of five reads "1/5".
  setText(textPage, std::to_string(current + 1) + "/" + std::to_string(pages));
  if (Button* start = btnGame.get()) {
    if (Image* picture = start->gameObject().getComponent<Image>())
      picture->sprite = screen::pictureAt(sprites, current);
  }
  // An empty key blanks both labels, so nothing is looked up under an empty name or a bare "info".
  // The first page uses "multinewgame1" and "multinewgame1info".
  std::string key = screen::pictureAt(texts, current);
  setText(textName, key.empty() ? "" : screen::text(key));
  setText(textInfo, key.empty() ? "" : screen::text(key + "info"));
  // Indexes 0 to 2 show 1 to 3 points; from index 3 on the label is blank.
  setText(textNewGamePoint,
          current + 1 > 3 ? "" : std::to_string(current + 1) + " " + screen::text("point"));
}

void newGameEngine::actionStartGame() {
  // Once actionMyGames has begun leaving, a late press must not start a game.
  if (paused) return;
  // Only kinds up to this limit are requested from here; a later kind sends nothing and hands over
  // to the friends panel.
  if (current <= kLastCupKind) {
    newGameRequest();
  } else {
    setShown(panelFriends, true);
    FriendsPanelRequest::willOpen = true;
  }
}

void newGameEngine::actionMyGames() {
  screen::playClick();
  paused = true;
  setShown(panelWsLoading, true);
  WSMyGames::gameMenu = WSMyGames::Menu::active;
  navigationEngine::actionGoMyGames();
}

void newGameEngine::newGameRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        // Read when the form is built, and used for both the form's own value and gameType so that
        // they match. The page is static, so the lambda needs no capture.
        std::string kind = std::to_string(current);
        return RequestForm{
            "wsNewGame", kind, {{"gameType", kind}, {"point", std::to_string(WSMain::point)}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void newGameEngine::wsUpdate() { newGameRequest(); }

RequestScreen newGameEngine::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &newGameEngine::wsUpdate));
}

void newGameEngine::responseAction(std::string data) {
  // The extra argument gives this request its own way out through updateApp, besides the usual
  // retry.
  std::optional<BaseSuccessModel> reply = RequestSequence::read<BaseSuccessModel>(
      requestScreen(), data,
      RequestSequence::updateAppOn99(popupEngine::callOf(this, &newGameEngine::updateApp)));
  if (!reply) return;
  // The server's message is shown for every reply that was read, but only result 1 attaches the
  // way to my games; other results pass a null callback.
  popupEngine::newGameOpenedMessage(
      reply->data.message,
      reply->data.result == 1 ? popupEngine::callOf(this, &newGameEngine::actionMyGames) : nullptr);
}

void newGameEngine::updateApp() { navigationEngine::actionRate(false); }

void newGameEngine::describe(TypeBuilder<newGameEngine>& t) {
  t.field("panelNewGame", &newGameEngine::panelNewGame)
      .field("panelWsLoading", &newGameEngine::panelWsLoading)
      .field("panelFriends", &newGameEngine::panelFriends)
      .field("sprites", &newGameEngine::sprites)
      .field("texts", &newGameEngine::texts)
      .field("btnGame", &newGameEngine::btnGame)
      .field("textPage", &newGameEngine::textPage)
      .field("textName", &newGameEngine::textName)
      .field("textInfo", &newGameEngine::textInfo)
      .field("textNewGamePoint", &newGameEngine::textNewGamePoint)
      .field("btnLeft", &newGameEngine::btnLeft)
      .field("btnRight", &newGameEngine::btnRight)
      .field("paused", &newGameEngine::paused)
      .field("isRunning", &newGameEngine::isRunning)
      .method("actionNewGamePanel", &newGameEngine::actionNewGamePanel)
      .method("navigation", &newGameEngine::navigation)
      .method("actionStartGame", &newGameEngine::actionStartGame)
      .method("actionMyGames", &newGameEngine::actionMyGames)
      .method("newGameRequest", &newGameEngine::newGameRequest)
      .method("wsUpdate", &newGameEngine::wsUpdate)
      .method("responseAction", &newGameEngine::responseAction)
      .method("updateApp", &newGameEngine::updateApp);
}

}  // namespace varnok
