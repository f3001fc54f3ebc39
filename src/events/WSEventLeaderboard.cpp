// The "wsEventLeaderboard" request and its rows. The old rows go when a request starts, so a
// failed load shows an empty board rather than another event's.
#include "events/WSEventLeaderboard.hpp"

#include "events/WSEvent.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/World.hpp"
#include "social/RowParts.hpp"

namespace varnok {

using screen::setShown;

// Requests the board for the event on display and draws the reply as rows cloned from scene
// templates. getEventLeaderboard() stores which board is wanted and shows the panel, the request
// builder records the event's kind in gType, and the reply passes through responseAction() to
// fillData(). Both win and gType outlive the request, because templateFor() reads them again when
// the rows are drawn. list holds the rows on show, and its size gives the next row its number and
// place. wsUpdate() is the callback handed to the request screen for running the same request
// again.
Color WSEventLeaderboard::getFlagColor(int flag) {
  return flag == 1 ? Color{0, 0.3f, 1, 1} : Color{1, 0.2f, 0, 1};
}

void WSEventLeaderboard::Start() { setShown(panelLeaderboard, false); }

// win must be set before the request goes out: the form sends it and templateFor() picks rows by
// it. Zero hides the cup and the winner label, any other value shows them.
void WSEventLeaderboard::getEventLeaderboard(int w) {
  win = w;
  setShown(imageCup, win != 0);
  setShown(winnerLbl, win != 0);
  screen::playClick();
  setShown(panelLeaderboard, true);
  setShown(panelEvent, false);
  eventLeaderboardRequest();
}

void WSEventLeaderboard::actionBack() {
  screen::playClick();
  setShown(panelLeaderboard, false);
  setShown(panelEvent, true);
}

// The old rows go and the kind is read when the request starts, not when it is tapped.
void WSEventLeaderboard::eventLeaderboardRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        clearData();
        // Kept in a field so that templateFor() draws the reply by the kind that was asked for,
        // even if another event has become current meanwhile.
        gType = WSEvent::getCurrentModel().gameType;
        if (eventFlagRatio* ratio = flagRatio.get()) ratio->setUI(gType);
        std::string kind = std::to_string(gType);
        return RequestForm{
            "wsEventLeaderboard", kind, {{"eventGameType", kind}, {"win", std::to_string(win)}}};
      },
      [this](std::string body) {
        debugLog("WSEventLeaderboard: " + body);
        responseAction(std::move(body));
      }));
}

void WSEventLeaderboard::wsUpdate() { eventLeaderboardRequest(); }

RequestScreen WSEventLeaderboard::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &WSEventLeaderboard::wsUpdate));
}

// Destroying the objects is not enough: list must be emptied too, or the next board would start
// numbering after the old rows.
void WSEventLeaderboard::clearData() {
  for (const ObjectRef& row : list) world().destroy(row.get());
  list.clear();
}

void WSEventLeaderboard::responseAction(std::string data) {
  std::optional<BaseEventLeaderboardModel> reply =
      RequestSequence::read<BaseEventLeaderboardModel>(requestScreen(), data);
  if (reply) fillData(*reply);
}

// r counts from 1. Rows 1 to 3 share template 0, row 4 takes template 2 and row 5 template 1. A
// template list too short for the index gives null, which fillData() handles.
GameObject* WSEventLeaderboard::winnerTemplate(size_t r) const {
  size_t index = r <= 3 ? 0 : (r % 2 == 1 ? 1 : 2);
  return index < leaderboardTemplate.size() ? leaderboardTemplate[index].get() : nullptr;
}

GameObject* WSEventLeaderboard::templateFor(size_t r, int winnerCount) const {
  if (win == 1 || gType == WSEvent::kTeamEvent) return winnerTemplate(r);
  // The cast keeps the comparison signed, so a negative count makes each row a disabled one
  // instead of turning into a huge unsigned limit. With a count of 10, row 10 still gets a winner
  // template and row 11 the disabled one.
  if (static_cast<long long>(r) > winnerCount) return leaderboardDisabledTemplate.get();
  return winnerTemplate(r);
}

void WSEventLeaderboard::fillData(const BaseEventLeaderboardModel& model) {
  clearData();
  resCharSprites* atlas = charSprites.get();
  for (const EventLeaderboardModel& entry : model.data) {
    // Taken from the rows drawn, not from the entries read, so an entry skipped for want of a
    // template leaves no gap in the numbering.
    size_t r = list.size() + 1;
    GameObject* pattern = templateFor(r, entry.winnerCount);
    if (!pattern) {
      debugLog("WSEventLeaderboard: the scene gives no row template for row " + std::to_string(r));
      continue;
    }
    GameObject* row = world().instantiate(*pattern, &transform());
    row->setActive(true);
    // list.size() is still the zero-based place here, one less than r, so the row may join the
    // list only after this call.
    row->transform().setLocalPosition(rows::rowPosition(gameObject(), *row, list.size()));
    rows::setLabel(*row, 0, std::to_string(r) + ".");
    rows::setLabel(*row, 1, entry.username);
    rows::setLabel(*row, 2, std::to_string(entry.score));
    rows::setPicture(*row, 3, screen::pictureAt(flagSprites, entry.flag));
    rows::setPicture(*row, 4, atlas ? atlas->getCharSprite(entry.userChar) : std::string());
    // Flag 0 keeps the template's own colour; getFlagColor() would give it the same colour as team
    // 2.
    if (entry.flag > 0) {
      if (Image* colour = rows::part<Image>(*row, 5)) colour->color = getFlagColor(entry.flag);
    }
    list.push_back(row);
  }
  // Also reached when the reply had entries but none of them found a template.
  if (list.empty()) addNoRow();
}

void WSEventLeaderboard::addNoRow() {
  GameObject* pattern = noRowTemplate.get();
  if (!pattern) return;
  GameObject* row = world().instantiate(*pattern, &transform());
  row->setActive(true);
  row->transform().setLocalPosition(rows::rowPosition(gameObject(), *row, 0));
  rows::setLabel(*row, 0, screen::text("norow"));
  // The placeholder joins list like a normal row, so clearData() removes it before the next board
  // is drawn.
  list.push_back(row);
}

void WSEventLeaderboard::describe(TypeBuilder<WSEventLeaderboard>& t) {
  t.field("panelEvent", &WSEventLeaderboard::panelEvent)
      .field("panelLeaderboard", &WSEventLeaderboard::panelLeaderboard)
      .field("panelWsLoading", &WSEventLeaderboard::panelWsLoading)
      .field("imageCup", &WSEventLeaderboard::imageCup)
      .field("winnerLbl", &WSEventLeaderboard::winnerLbl)
      .field("charSprites", &WSEventLeaderboard::charSprites)
      .field("flagSprites", &WSEventLeaderboard::flagSprites)
      .field("flagRatio", &WSEventLeaderboard::flagRatio)
      .field("leaderboardTemplate", &WSEventLeaderboard::leaderboardTemplate)
      .field("leaderboardDisabledTemplate", &WSEventLeaderboard::leaderboardDisabledTemplate)
      .field("noRowTemplate", &WSEventLeaderboard::noRowTemplate)
      .field("win", &WSEventLeaderboard::win)
      .field("gType", &WSEventLeaderboard::gType)
      .field("isRunning", &WSEventLeaderboard::isRunning)
      .method("getEventLeaderboard", &WSEventLeaderboard::getEventLeaderboard)
      .method("actionBack", &WSEventLeaderboard::actionBack)
      .method("eventLeaderboardRequest", &WSEventLeaderboard::eventLeaderboardRequest)
      .method("wsUpdate", &WSEventLeaderboard::wsUpdate)
      .method("responseAction", &WSEventLeaderboard::responseAction)
      .method("clearData", &WSEventLeaderboard::clearData);
}

}  // namespace varnok
