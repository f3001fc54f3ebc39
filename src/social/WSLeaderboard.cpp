// Board switching, the "wsLeaderboard" request and the rows. Nothing is cached: every switch
// asks again, and the rows stay until a reply replaces them.
#include "social/WSLeaderboard.hpp"

#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/World.hpp"
#include "social/RowParts.hpp"

namespace varnok {

using screen::setShown;

// Shows one ranking at a time. Start and actionLeaderboardChange both redraw the buttons and the
// cup legend from `gameCups`, then send the request, which reads the same field. responseAction
// turns the reply into a model and fillData rebuilds the rows from it. Because the drawing and the
// request share `gameCups`, it has to be set before either of them runs.
const std::array<std::pair<WSLeaderboard::Cups, const char*>, 5>&
EnumNames<WSLeaderboard::Cups>::list() {
  using C = WSLeaderboard::Cups;
  static const std::array<std::pair<C, const char*>, 5> names{{{C::bronze, "bronze"},
                                                               {C::silver, "silver"},
                                                               {C::gold, "gold"},
                                                               {C::allstar, "allstar"},
                                                               {C::totalPoint, "totalPoint"}}};
  return names;
}

// One entry for each label of `pointTexts`, matched by index. They must be filled before Start,
// which reaches them through buttonStateHelper, cupStateHelper and setPointText.
void WSLeaderboard::Awake() { pointArrays = {"1", "2", "3", "10"}; }

void WSLeaderboard::Start() {
  // Drawn before the request goes out, so the selected button and the legend already match the
  // board while its rows are still on their way.
  buttonStateHelper();
  LeaderboardRequest();
}

void WSLeaderboard::actionLeaderboardChange(int i) {
  screen::playClick();
  // A number outside 0 to 4 leaves the board as it was, and the current one is simply requested
  // again. The bounds are the first and last Cups values, so a new kind of board needs the upper
  // one raised.
  if (i >= 0 && i <= 4) gameCups = static_cast<Cups>(i);
  buttonStateHelper();
  LeaderboardRequest();
}

void WSLeaderboard::buttonStateHelper() {
  cupStateHelper();
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* button = buttons[i].get();
    // An unset button, or one without an Image on its object, is skipped and the others are still
    // drawn. With gold (2) selected, button 2 gets `buttonSprites[1]` and the rest get
    // `buttonSprites[0]`.
    Image* face = button ? button->gameObject().getComponent<Image>() : nullptr;
    if (face)
      face->sprite = screen::pictureAt(buttonSprites,
                                       static_cast<int>(i) == static_cast<int>(gameCups) ? 1 : 0);
  }
}

void WSLeaderboard::cupStateHelper() {
  bool points = gameCups == Cups::totalPoint;
  if (Image* cup = cupImage.get()) {
    cup->gameObject().setActive(!points);
    // `cupSprites` has pictures for values 0 to 3 only. The points board is value 4, so its cup is
    // hidden above and no picture is looked up.
    if (!points) cup->sprite = screen::pictureAt(cupSprites, static_cast<int>(gameCups));
  }
  setShown(cupText, points);
  setPointText(points);
}

// No space between the number and the word: "(10POINT)".
void WSLeaderboard::setPointText(bool active) {
  // Labels are emptied on the cup boards, not hidden, so their objects stay active. pictureAt
  // serves here as a plain lookup by index in a list of strings: label 3 takes "10".
  for (size_t k = 0; k < pointTexts.size(); ++k) {
    std::string points = screen::pictureAt(pointArrays, static_cast<int>(k));
    screen::setText(pointTexts[k], active ? "(" + points + screen::text("point") + ")" : "");
  }
}

void WSLeaderboard::LeaderboardRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        // The board number is read from `gameCups` when the form is built, so totalPoint goes out
        // as "4".
        return RequestForm{
            "wsLeaderboard", "", {{"leaderboardType", std::to_string(static_cast<int>(gameCups))}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void WSLeaderboard::wsUpdate() { LeaderboardRequest(); }

// Built anew for the request and again for reading its reply; both point at the same `isRunning`
// flag and loading panel, and both carry wsUpdate as the call that asks again.
RequestScreen WSLeaderboard::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &WSLeaderboard::wsUpdate));
}

void WSLeaderboard::responseAction(std::string data) {
  std::optional<BaseLeaderboardModel> reply =
      RequestSequence::read<BaseLeaderboardModel>(requestScreen(), data);
  // When no model can be read from the body, fillData is not called and the rows on screen stay as
  // they are.
  if (reply) fillData(*reply);
}

void WSLeaderboard::clearData() {
  // The row objects are destroyed while `list` still refers to them; emptying the list first would
  // leave them in the scene with nothing to find them by.
  for (const ObjectRef& row : list) world().destroy(row.get());
  list.clear();
}

// Positions count from 1. The first three share the winner template, then even and odd alternate:
// 4 gives index 0, 5 gives index 1. The result is null when the template is not set, and fillData
// checks for that.
GameObject* WSLeaderboard::templateFor(size_t position) const {
  if (position <= 3) return leaderboardRowTemplateWinner.get();
  size_t index = position % 2;
  return index < leaderboardRowTemplates.size() ? leaderboardRowTemplates[index].get() : nullptr;
}

void WSLeaderboard::fillData(const BaseLeaderboardModel& model) {
  clearData();
  resCharSprites* atlas = charSprites.get();
  for (const LeaderboardModel& entry : model.data) {
    // Counted from the rows built so far, which clearData has just reset to none, so the first row
    // is 1. The rank is the order of entries in the reply; scores are not sorted here.
    size_t position = list.size() + 1;
    GameObject* pattern = templateFor(position);
    if (!pattern) {
      debugLog("WSLeaderboard: the scene gives no row template for position " +
               std::to_string(position));
      continue;
    }
    GameObject* row = world().instantiate(*pattern, &transform());
    row->setActive(true);
    // `list` does not hold this row yet, so its size is the row's zero-based index: the row
    // labelled "1." is placed at index 0. Adding the row to the list any earlier would shift it
    // down by one.
    row->transform().setLocalPosition(rows::rowPosition(gameObject(), *row, list.size()));
    rows::setLabel(*row, 0, std::to_string(position) + ".");
    rows::setLabel(*row, 1, entry.username);
    rows::setLabel(*row, 2, std::to_string(entry.score));
    rows::setPicture(*row, 3, atlas ? atlas->getCharSprite(entry.userChar) : std::string());
    list.push_back(row);
  }
}

void WSLeaderboard::describe(TypeBuilder<WSLeaderboard>& t) {
  t.field("gameCups", &WSLeaderboard::gameCups)
      .field("buttons", &WSLeaderboard::buttons)
      .field("buttonSprites", &WSLeaderboard::buttonSprites)
      .field("cupImage", &WSLeaderboard::cupImage)
      .field("cupSprites", &WSLeaderboard::cupSprites)
      .field("cupText", &WSLeaderboard::cupText)
      .field("pointTexts", &WSLeaderboard::pointTexts)
      .field("pointArrays", &WSLeaderboard::pointArrays)
      .field("charSprites", &WSLeaderboard::charSprites)
      .field("panelWsLoading", &WSLeaderboard::panelWsLoading)
      .field("leaderboardRowTemplateWinner", &WSLeaderboard::leaderboardRowTemplateWinner)
      .field("leaderboardRowTemplates", &WSLeaderboard::leaderboardRowTemplates)
      .field("isRunning", &WSLeaderboard::isRunning)
      .method("actionLeaderboardChange", &WSLeaderboard::actionLeaderboardChange)
      .method("LeaderboardRequest", &WSLeaderboard::LeaderboardRequest)
      .method("wsUpdate", &WSLeaderboard::wsUpdate)
      .method("responseAction", &WSLeaderboard::responseAction)
      .method("clearData", &WSLeaderboard::clearData)
      .method("buttonStateHelper", &WSLeaderboard::buttonStateHelper)
      .method("cupStateHelper", &WSLeaderboard::cupStateHelper)
      .method("setPointText", &WSLeaderboard::setPointText);
}

}  // namespace varnok
