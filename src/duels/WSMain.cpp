// The profile request and its display. Failures are counted: after the third one in a row the
// popup's button leaves the online section instead of trying again.
#include "duels/WSMain.hpp"

#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

// Name, badge and pen start hidden. With a cached profile setUI brings the name, and perhaps the
// badge, back at once; the pen waits for the reply, because uChanged is not cached.
void WSMain::Start() {
  setShown(gUsername, false);
  setShown(gBadge, false);
  setShown(gPen, false);
  setUI();
}

void WSMain::setUI() {
  // An empty username is the mark of "no profile yet". Only then does the loading panel cover the
  // screen; otherwise the cached figures show while the request below refreshes them.
  if (username.empty()) {
    setShown(panelWsLoading, true);
  } else {
    showProfile();
    setShown(panelWsLoading, false);
    setShown(gBadge, myGamesCount > 0);
  }
  MainRequest();
}

// Reads only the static profile fields, never a reply, so the same code serves the cached profile
// in setUI and the fresh one in fillData.
void WSMain::showProfile() {
  if (resCharSprites* atlas = charSprites.get())
    screen::setSprite(imageUserChar, atlas->getCharSprite(userChar));
  setText(textUsername, username);
  setShown(gUsername, true);
  setText(textMyGamesCount, std::to_string(myGamesCount));
  setText(textBronzeCupCount, std::to_string(bronzeCupCount));
  setText(textSilverCupCount, std::to_string(silverCupCount));
  setText(textGoldCupCount, std::to_string(goldCupCount));
  setText(textAllstarCupCount, std::to_string(allstarCupCount));
  setText(textStatsSuccess, getSuccessString(winCount, played));
  setText(textStatsPoint, std::to_string(point));
  setText(textStatsPlayed, std::to_string(played));
  if (Button* event = buttonEventGame.get()) {
    if (Image* picture = event->gameObject().getComponent<Image>())
      picture->sprite = getSpriteButtonEventGame(hasEvent);
  }
}

// The loading panel is setUI's to show (only while no profile is cached); a failed try counts.
void WSMain::MainRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        return RequestForm{"wsMain", "", {}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

RequestScreen WSMain::requestScreen() {
  RequestScreen home(&isRunning, panelWsLoading, popupEngine::callOf(this, &WSMain::wsUpdate));
  home.showsLoading = false;
  // The counter belongs to the component, so it carries over from one request to the next; a
  // RequestScreen is rebuilt each time and could not remember it.
  home.failures = &trycount;
  return home;
}

void WSMain::wsUpdate() {
  // The popup's button lands here. With kTries at 3, a count of 1 or 2 sends the request again; at
  // 3 the multiplayer state is switched off and the player goes to the home screen.
  if (trycount < kTries) {
    MainRequest();
    return;
  }
  if (utilityEngine* run = utilityEngine::instance.get()) run->SetMultiState(false);
  navigationEngine::actionGoHome();
}

void WSMain::responseAction(std::string data) {
  // An unreadable reply is no profile: it counts as a failed try.
  std::optional<BaseMainModel> model = RequestSequence::read<BaseMainModel>(
      requestScreen(), data,
      RequestSequence::updateAppOn99(popupEngine::callOf(this, &WSMain::updateApp)));
  if (!model) return;
  // One good reply ends the run of failures: after two failed tries and a success, it again takes
  // three to be sent home.
  trycount = 0;
  fillData(model->data);
  setShown(panelIntro, true);
}

void WSMain::fillData(const MainModel& model) {
  // The statics must be written first, since showProfile and the badge test read them rather than
  // the model.
  setPref(model);
  showProfile();
  setShown(gBadge, myGamesCount > 0);
  setShown(gPen, !model.uChanged);
}

// Copies the reply into the statics that outlive this screen. The reply's WinCount members for the
// cups land in the CupCount fields, and uChanged is left out, so only fillData can act on it.
void WSMain::setPref(const MainModel& model) {
  userId = model.id;
  username = model.username;
  myGamesCount = model.myGamesCount;
  bronzeCupCount = model.bronzeWinCount;
  silverCupCount = model.silverWinCount;
  goldCupCount = model.goldWinCount;
  allstarCupCount = model.allstarWinCount;
  played = model.played;
  winCount = model.winCount;
  point = model.point;
  userChar = model.userChar;
  hasEvent = model.hasEvent;
}

// Whole percent, rounded down: 2 wins in 3 games is 200 / 3 = 66, shown as "%66". With no games
// played the result is "%0", which also avoids dividing by zero.
std::string WSMain::getSuccessString(int winCount, int played) {
  if (played <= 0) return "%0";
  return "%" + std::to_string(static_cast<long long>(winCount) * 100 / played);
}

std::string WSMain::getSpriteButtonEventGame(bool hasEvent) const {
  return screen::pictureAt(buttonEventSprite, hasEvent ? 1 : 0);
}

// Handed to updateAppOn99 in responseAction as the callback it is to use.
void WSMain::updateApp() { navigationEngine::actionRate(false); }

// The profile statics are not registered here, only the component's own fields. getSuccessString
// goes through action because it is static.
void WSMain::describe(TypeBuilder<WSMain>& t) {
  t.field("panelWsLoading", &WSMain::panelWsLoading)
      .field("panelIntro", &WSMain::panelIntro)
      .field("gUsername", &WSMain::gUsername)
      .field("gBadge", &WSMain::gBadge)
      .field("gPen", &WSMain::gPen)
      .field("imageUserChar", &WSMain::imageUserChar)
      .field("charSprites", &WSMain::charSprites)
      .field("textUsername", &WSMain::textUsername)
      .field("textMyGamesCount", &WSMain::textMyGamesCount)
      .field("textBronzeCupCount", &WSMain::textBronzeCupCount)
      .field("textSilverCupCount", &WSMain::textSilverCupCount)
      .field("textGoldCupCount", &WSMain::textGoldCupCount)
      .field("textAllstarCupCount", &WSMain::textAllstarCupCount)
      .field("textStatsPoint", &WSMain::textStatsPoint)
      .field("textStatsSuccess", &WSMain::textStatsSuccess)
      .field("textStatsPlayed", &WSMain::textStatsPlayed)
      .field("buttonEventGame", &WSMain::buttonEventGame)
      .field("buttonEventSprite", &WSMain::buttonEventSprite)
      .field("trycount", &WSMain::trycount)
      .field("isRunning", &WSMain::isRunning)
      .method("setUI", &WSMain::setUI)
      .method("MainRequest", &WSMain::MainRequest)
      .method("wsUpdate", &WSMain::wsUpdate)
      .method("responseAction", &WSMain::responseAction)
      .action("getSuccessString", &WSMain::getSuccessString)
      .method("getSpriteButtonEventGame", &WSMain::getSpriteButtonEventGame)
      .method("updateApp", &WSMain::updateApp);
}

}  // namespace varnok
