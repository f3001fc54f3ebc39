// The "wsGameEnd" report and the verdict. The totals are read from the duel run state when the
// request is built, so a retry after a lost connection sends the same figures again.
#include "duels/WSGameEnd.hpp"

#include "duels/multiEndEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

// Neither background may show before the verdict is known; fillData later turns on exactly one of
// them.
void WSGameEnd::Start() {
  setShown(bgWin, false);
  setShown(bgLose, false);
  GameEndRequest();
}

void WSGameEnd::GameEndRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        // The id goes out twice, once as the form's second value and once among its fields.
        std::string id = std::to_string(multiEndEngine::id);
        return RequestForm{"wsGameEnd",
                           id,
                           {{"id", id},
                            {"score", std::to_string(multiEndEngine::score)},
                            {"shootcount", std::to_string(multiEndEngine::shootedCount)},
                            {"time", std::to_string(multiEndEngine::multiTime)}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

// The popup's retry callback; it takes no arguments, which works because the form is rebuilt from
// multiEndEngine's static fields.
void WSGameEnd::wsUpdate() { GameEndRequest(); }

// Built afresh for each use, but always around this component's isRunning flag and loading panel,
// so sending the request and reading its reply work on the same state.
RequestScreen WSGameEnd::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading, popupEngine::callOf(this, &WSGameEnd::wsUpdate));
}

// Without a usable reply nothing is filled in, and both backgrounds stay hidden as Start left
// them.
void WSGameEnd::responseAction(std::string data) {
  std::optional<BaseGameEndModel> reply =
      RequestSequence::read<BaseGameEndModel>(requestScreen(), data);
  if (reply) fillData(reply->data);
}

void WSGameEnd::fillData(const GameEndModel& model) {
  setText(textScore1, std::to_string(model.youScore));
  setText(textShootCount1, std::to_string(model.youShootCount));
  setText(textShootRate1, getRateString(model.youScore, model.youShootCount));
  setShown(bgWin, model.youWin);
  setShown(bgLose, !model.youWin);
  // The order of the tests matters: youWin false plays the lose sound whatever isRivalWaiting
  // says, and only a win is then split into the waiting fanfare and the final win sound.
  if (!model.youWin) {
    playLoseSound();
  } else if (model.isRivalWaiting) {
    playGameEndSound();
  } else {
    playWinSound();
  }
  showHideWaitingImages(model.isRivalWaiting);
  setText(textResult, verdictText(model));
  // The rival's labels are blanked while waiting because the model's scores default to 0, and "0"
  // with "%0" would look like a real result.
  if (model.isRivalWaiting) {
    setText(textScore2, "");
    setText(textShootCount2, "");
    setText(textShootRate2, "");
  } else {
    setText(textScore2, std::to_string(model.rivalScore));
    setText(textShootCount2, std::to_string(model.rivalShootCount));
    setText(textShootRate2, getRateString(model.rivalScore, model.rivalShootCount));
  }
}

// While the rival has not played the waiting pictures speak, and the server's early "win" is
// only the fanfare's cue; a draw reads as no win.
std::string WSGameEnd::verdictText(const GameEndModel& model) {
  if (model.isRivalWaiting) return "";
  return screen::text(model.youWin ? "winner" : "losetext");
}

// Whole percent, rounded down, with the sign in front: 7 hits in 9 throws is 700 / 9 = 77, shown
// as "%77". No throws gives "%0" and avoids dividing by zero. The product is taken in long long
// because score * 100 would overflow a 32-bit int above 21,474,836.
std::string WSGameEnd::getRateString(int score, int shootCount) {
  if (shootCount <= 0) return "%0";
  return "%" + std::to_string(static_cast<long long>(score) * 100 / shootCount);
}

void WSGameEnd::showHideWaitingImages(bool isShow) {
  for (const ObjectRef& image : waitingImages) setShown(image, isShow);
}

void WSGameEnd::playGameEndSound() { screen::playSound(soundsEngine::Sound::winner); }

void WSGameEnd::playWinSound() { screen::playSound(soundsEngine::Sound::win); }

void WSGameEnd::playLoseSound() { screen::playSound(soundsEngine::Sound::lose); }

// The strings are the names by which these members are looked up, so renaming one here breaks
// whatever refers to it. getRateString is static and is therefore registered through action
// instead of method.
void WSGameEnd::describe(TypeBuilder<WSGameEnd>& t) {
  t.field("textScore1", &WSGameEnd::textScore1)
      .field("textShootCount1", &WSGameEnd::textShootCount1)
      .field("textShootRate1", &WSGameEnd::textShootRate1)
      .field("textScore2", &WSGameEnd::textScore2)
      .field("textShootCount2", &WSGameEnd::textShootCount2)
      .field("textShootRate2", &WSGameEnd::textShootRate2)
      .field("textResult", &WSGameEnd::textResult)
      .field("bgWin", &WSGameEnd::bgWin)
      .field("bgLose", &WSGameEnd::bgLose)
      .field("waitingImages", &WSGameEnd::waitingImages)
      .field("panelWsLoading", &WSGameEnd::panelWsLoading)
      .field("isRunning", &WSGameEnd::isRunning)
      .method("GameEndRequest", &WSGameEnd::GameEndRequest)
      .method("wsUpdate", &WSGameEnd::wsUpdate)
      .method("responseAction", &WSGameEnd::responseAction)
      .action("getRateString", &WSGameEnd::getRateString)
      .method("showHideWaitingImages", &WSGameEnd::showHideWaitingImages)
      .method("playGameEndSound", &WSGameEnd::playGameEndSound)
      .method("playWinSound", &WSGameEnd::playWinSound)
      .method("playLoseSound", &WSGameEnd::playLoseSound);
}

}  // namespace varnok
