// Only a new best goes to the server ("wsEventGameEnd"); its reply's message "True", exactly,
// keeps play again open. The figures come from the duel run state the game scenes left.
#include "events/WSEventGameEnd.hpp"

#include "duels/multiEndEngine.hpp"
#include "events/WSEvent.hpp"
#include "flow/navigationEngine.hpp"
#include "localisation/languageManager.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/WSModels.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

void WSEventGameEnd::Start() {
  setShown(panelLoading, false);
  setShown(panelWsLoading, false);
  // The check also stores the new best, so it runs once here. For a new best the figures stay
  // unfilled until responseAction has a readable reply; otherwise they are filled at once without
  // a request.
  if (WSEvent::isEventHighScore(multiEndEngine::score)) {
    gameEndRequest();
  } else {
    fillData(false);
  }
}

std::string WSEventGameEnd::shootRate(int score, int shootedCount) {
  // Covers a series without throws, which would otherwise divide by zero.
  if (shootedCount <= 0) return "%0";
  // Whole-number division drops the fraction, so 17 of 40 gives 42 and not 42.5. Widening before
  // multiplying avoids overflow for large scores.
  return "%" + std::to_string(static_cast<long long>(score) * 100 / shootedCount);
}

// Reached from Start with false and from responseAction with true, so the winner sound and the
// badge wait for the server's reply.
void WSEventGameEnd::fillData(bool isHighScore) {
  if (isHighScore) screen::playSound(soundsEngine::Sound::winner);
  setText(textScore1, std::to_string(multiEndEngine::score));
  setText(textShootCount1, std::to_string(multiEndEngine::shootedCount));
  setText(textShootRate1, shootRate(multiEndEngine::score, multiEndEngine::shootedCount));
  setShown(gHighScore, isHighScore);
  // The badge is hidden while the screen binds its texts, so it takes its own when it shows.
  GameObject* badge = gHighScore.get();
  // The badge, its label and the language manager may each be absent; the text is then left alone
  // and the rest of the screen still works.
  Label* badgeText = badge ? badge->getComponentInChildren<Label>() : nullptr;
  languageManager* texts = languageManager::instance.get();
  if (isHighScore && badgeText && texts) badgeText->text = texts->GetText("nhs");
}

void WSEventGameEnd::gameEndRequest() {
  // The form callback captures nothing because the figures are static run state, read when the
  // form is built.
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        std::string id = std::to_string(multiEndEngine::id);
        std::string score = std::to_string(multiEndEngine::score);
        return RequestForm{"wsEventGameEnd",
                           id + score,
                           {{"gameType", std::to_string(multiEndEngine::multiCup)},
                            {"id", id},
                            {"score", score},
                            {"shootcount", std::to_string(multiEndEngine::shootedCount)},
                            {"time", std::to_string(multiEndEngine::multiTime)}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

// Repeats only the request. Going through Start again would find the score already stored as the
// best and send nothing.
void WSEventGameEnd::wsUpdate() { gameEndRequest(); }

RequestScreen WSEventGameEnd::requestScreen() {
  // The busy flag is passed by address, so the request works on this component's own isRunning.
  // Sending and reading both use this description.
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &WSEventGameEnd::wsUpdate))
      .loggedAs("WSEventGameEnd");
}

void WSEventGameEnd::responseAction(std::string data) {
  std::optional<BaseSuccessModel> reply =
      RequestSequence::read<BaseSuccessModel>(requestScreen(), data);
  // Without a readable reply the figures, the badge and the play again button are left untouched.
  if (!reply) return;
  fillData(true);
  // The match is exact: "true" or an empty message also closes play again.
  bool mayPlayAgain = reply->data.message == "True";
  setShown(btnPlayAgain, mayPlayAgain);
  if (!mayPlayAgain) {
    // The red score marks that no further game is allowed. It is set after fillData, which writes
    // the text but not the colour.
    if (Label* score = textScore1.get()) score->color = Color{1, 0, 0, 1};
  }
}

void WSEventGameEnd::actionHome() {
  screen::playClick();
  // The loading panel goes up before the scene change is asked for, covering the wait.
  setShown(panelLoading, true);
  navigationEngine::actionGoMyEvent();
}

void WSEventGameEnd::actionPlayagain() {
  screen::playClick();
  setShown(panelLoading, true);
}

void WSEventGameEnd::playWinSound() { screen::playSound(soundsEngine::Sound::win); }

void WSEventGameEnd::playLoseSound() { screen::playSound(soundsEngine::Sound::lose); }

void WSEventGameEnd::describe(TypeBuilder<WSEventGameEnd>& t) {
  // These strings are the names scenes and button bindings use, so they must change together with
  // them. shootRate is static and therefore registered with action.
  t.field("textScore1", &WSEventGameEnd::textScore1)
      .field("textShootCount1", &WSEventGameEnd::textShootCount1)
      .field("textShootRate1", &WSEventGameEnd::textShootRate1)
      .field("gHighScore", &WSEventGameEnd::gHighScore)
      .field("btnPlayAgain", &WSEventGameEnd::btnPlayAgain)
      .field("panelLoading", &WSEventGameEnd::panelLoading)
      .field("panelWsLoading", &WSEventGameEnd::panelWsLoading)
      .field("isRunning", &WSEventGameEnd::isRunning)
      .method("actionHome", &WSEventGameEnd::actionHome)
      .method("actionPlayagain", &WSEventGameEnd::actionPlayagain)
      .method("playWinSound", &WSEventGameEnd::playWinSound)
      .method("playLoseSound", &WSEventGameEnd::playLoseSound)
      .method("gameEndRequest", &WSEventGameEnd::gameEndRequest)
      .method("wsUpdate", &WSEventGameEnd::wsUpdate)
      .method("responseAction", &WSEventGameEnd::responseAction)
      .method("fillData", &WSEventGameEnd::fillData)
      .action("shootRate", &WSEventGameEnd::shootRate);
}

}  // namespace varnok
