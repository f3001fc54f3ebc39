// The "wsEvent" request, paging and drawing of the event pages, and the countdown of the time
// left, which reloads the hub once the event on display has run out of time.
#include "events/WSEvent.hpp"

#include "duels/multiEndEngine.hpp"
#include "flow/navigationEngine.hpp"
#include "localisation/CompositeFormat.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

namespace {

const Color kRunningTime{0, 1, 0, 1};
const Color kStoppedTime{1, 1, 1, 1};

// What the hub's pages read from before any list arrived, so no lookup ever fails.
const EventModel& noEvent() {
  // A function-local static lives until the program ends, so the reference getCurrentModel hands
  // out stays valid. Its defaults are an empty name, kind 0 and no time left.
  static const EventModel none;
  return none;
}

}  // namespace

// --- the event run state

const EventModel& WSEvent::getCurrentModel() {
  // The page number is shared across scenes and can lie outside the list, as with page 0 of an
  // empty list, so it is checked before indexing.
  if (current < 0 || static_cast<size_t>(current) >= eventModel.data.size()) return noEvent();
  return eventModel.data[static_cast<size_t>(current)];
}

// Moves the page to the first active event. When none is active the page keeps its number, which
// may not fit a new list, so fillData calls wrapCurrent afterwards. The index is applied to
// eventModel, so the argument has to be that same list.
void WSEvent::setCurrent(const BaseEventModel& model) {
  for (size_t i = 0; i < model.data.size(); ++i) {
    if (model.data[i].eventActive) {
      current = static_cast<int>(i);
      return;
    }
  }
}

// Looks for the kind of the duel being played, multiCup, and not for the page on display. The
// first match wins, and "" means the list has no such event.
std::string WSEvent::getEventGameScenes() {
  for (const EventModel& m : eventModel.data)
    if (m.gameType == multiEndEngine::multiCup) return m.scenes;
  return "";
}

// Tests and records in one call: with a best of 12, a 12 gives false, a 13 gives true and is
// stored, and a second 13 gives false. Call it once per result. A score with no matching event is
// never a new best.
bool WSEvent::isEventHighScore(int nScore) {
  for (EventModel& m : eventModel.data) {
    if (m.gameType != multiEndEngine::multiCup) continue;
    if (m.score.score1 >= nScore) return false;
    m.score.score1 = nScore;
    return true;
  }
  return false;
}

// Updates the stored list, so the next drawPage uses the chosen team for the background and the
// leaderboard button without a new request.
void WSEvent::setEventFlag(int flag) {
  for (EventModel& m : eventModel.data)
    if (m.gameType == kTeamEvent) m.score.flag = flag;
}

std::string WSEvent::formatTimeLeft(int seconds) {
  if (seconds < 0) seconds = 0;
  // Each unit is the remainder of the next larger one: 93784 seconds give 1 day, 2 hours and 3
  // minutes. Only the two largest units that matter are printed, so this value shows days and
  // hours.
  long long days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60;
  if (seconds < 3600) return formatText(screen::text("timeformat1"), {minutes, seconds % 60LL});
  if (seconds < 86400) return formatText(screen::text("timeformat2"), {hours, minutes});
  return formatText(screen::text("timeformat3"), {days, hours});
}

// --- the screen

void WSEvent::Start() {
  // The event panel stays hidden until fillData has a list to show.
  setShown(panelLoading, false);
  setShown(panelEvent, false);
  setShown(buttonRefresh, false);
  EventRequest();
}

void WSEvent::actionBack() {
  screen::playClick();
  setShown(panelLoading, true);
  navigationEngine::actionGoMultiHome();
}

void WSEvent::actionRefresh() {
  screen::playClick();
  setShown(buttonRefresh, false);
  EventRequest();
}

// A step of 0 redraws the page silently. Other steps click, and wrapCurrent must run before
// drawing because the sum may leave the list.
void WSEvent::actionNavigation(int step) {
  if (step != 0) screen::playClick();
  current += step;
  wrapCurrent();
  drawPage();
}

void WSEvent::wrapCurrent() {
  // The size is cast before subtracting, so an empty list gives -1 and not a huge unsigned number.
  // With three events, page -1 becomes 2 and page 3 becomes 0; with none, the page ends at 0.
  int last = static_cast<int>(eventModel.data.size()) - 1;
  if (current < 0) current = last < 0 ? 0 : last;
  if (current > last) current = 0;
}

void WSEvent::EventRequest() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [this] {
        // The wait for the refresh button starts as the form is built, so it counts from the
        // request and not from the reply.
        startSequence(refreshButtonSequence());
        return RequestForm{"wsEvent", "", {}};
      },
      [this](std::string body) {
        // The log line must come first, since the next line moves the text away.
        debugLog("WSEvent: " + body);
        responseAction(std::move(body));
      }));
}

void WSEvent::wsUpdate() { EventRequest(); }

RequestScreen WSEvent::requestScreen() {
  // Built anew for sending and for reading the reply, but both refer to the same flag, panel and
  // callback. The callback, wsUpdate, sends the request again.
  return RequestScreen(&isRunning, panelWsLoading, popupEngine::callOf(this, &WSEvent::wsUpdate))
      .loggedAs("WSEvent");
}

Task WSEvent::refreshButtonSequence() {
  co_await wait(kRefreshSeconds);
  setShown(buttonRefresh, true);
}

void WSEvent::responseAction(std::string data) {
  std::optional<BaseEventModel> reply =
      RequestSequence::read<BaseEventModel>(requestScreen(), data);
  // Without a readable reply the stored list and the page on display stay as they were.
  if (reply) fillData(*reply);
}

void WSEvent::fillData(const BaseEventModel& model) {
  // The list is stored before a page is chosen, because the lookups read the stored copy.
  eventModel = model;
  setCurrent(eventModel);
  // An empty list shows no pages at all: there is nothing to play or to count down.
  setShown(panelEvent, hasEvents());
  // The old page may be past the end of a shorter list: page 3 with two events and none active
  // goes to 0.
  wrapCurrent();
  // timeLeft counts from the reply, so the seconds counted since the previous one must be dropped.
  timerSeconds = 0;
  if (!hasEvents()) return;
  drawPage();
  // One ticker serves every later reply. A second loop would raise the same counter and make the
  // time run twice as fast.
  if (!tickerRunning_) startSequence(tickerSequence());
}

Task WSEvent::tickerSequence() {
  tickerRunning_ = true;
  while (true) {
    co_await wait(kTickSeconds);
    ++timerSeconds;
    setText(textTime, timeLeftText());
  }
}

void WSEvent::leaveForReload() {
  // The ticker keeps calling while time is below zero; the flag keeps it from clicking and asking
  // for the reload again at each tick.
  if (reloading_) return;
  reloading_ = true;
  screen::playClick();
  setShown(panelLoading, true);
  navigationEngine::actionReloadScene();
}

std::string WSEvent::timeLeftText() {
  int left = getCurrentModel().timeLeft - timerSeconds;
  // Zero is still shown and the reload comes one count later: with 5 seconds left, the sixth count
  // gives -1. The list check matters because the ticker runs on after an empty reply, where the
  // default event's 0 would soon turn negative.
  if (hasEvents() && left < 0) leaveForReload();
  return formatTimeLeft(left);
}

void WSEvent::drawPage() {
  if (!hasEvents()) return;
  const EventModel& m = getCurrentModel();
  // The inner panel is hidden while its parts change and shown again as the last step.
  setShown(panelInEvent, false);
  screen::setSprite(bgImage, screen::pictureAt(bgSprite, m.score.flag));
  setText(textPage, std::to_string(current + 1) + "/" + std::to_string(eventModel.data.size()));
  setText(textName, screen::text(m.name));
  // This object appears for events that are not active.
  setShown(eventActive, !m.eventActive);
  setText(textLeaderboardName, screen::text(m.name));
  if (Button* play = btnGame.get()) {
    play->gameObject().setActive(true);
    if (Image* face = play->gameObject().getComponent<Image>())
      face->sprite = screen::pictureAt(btnGameSprite, m.eventRun ? 1 : 0);
  }
  setText(btnGameText, screen::text(m.eventRun ? "play" : "locked"));
  setShown(btnWinner, !m.eventRun);
  drawFigures(m);
  // Hidden only while a team event runs and the player has no team yet.
  setShown(btnLeaderboard, !(m.gameType == kTeamEvent && m.eventRun && m.score.flag == 0));
  bool secondLayer = m.gameType == 13 || m.gameType == 15 || m.gameType == 16;
  setShown(eventType2, secondLayer);
  setShown(eventType1, !secondLayer);
  // Runs after the play button was switched on above, since it may switch it off again when no
  // games are left.
  drawEventLeft(m);
  drawTime(m);
  // A rank of 0 means none, and a rank is shown only while the event is not running.
  bool ranked = m.score.lastRank >= 1 && !m.eventRun;
  setShown(gLastRank, ranked);
  setText(textLastRank, ranked ? std::to_string(m.score.lastRank) : "");
  setShown(panelInEvent, true);
}

void WSEvent::drawFigures(const EventModel& m) {
  auto figure = [this](size_t i, const std::string& text) {
    // A scene may bind fewer labels than there are figures; the extra ones are skipped.
    if (i < textScores.size()) setText(textScores[i], text);
  };
  const EventScore& s = m.score;
  figure(0, "%0");
  figure(1, std::to_string(s.score1));
  figure(2, std::to_string(s.score2));
  // The check also avoids dividing by zero when both numbers are 0. Scores 3 and 9 give 300 / 12,
  // shown as "%25"; the wider type keeps the product from overflowing.
  if (s.score1 >= 1)
    figure(0, "%" + std::to_string(static_cast<long long>(s.score1) * 100 / (s.score1 + s.score2)));
}

// Only the second page carries the counter of games left.
void WSEvent::drawEventLeft(const EventModel& m) {
  Button* play = btnGame.get();
  if (current == 1 && m.eventRun && m.eventLeftScore >= 1) {
    // An allowance of 5 with 3 games opened leaves 2. At 5 opened or more the counter shows 0 and
    // the play button goes away.
    int left = m.eventLeftScore - m.score.score2;
    if (left <= 0) {
      left = 0;
      if (play) play->gameObject().setActive(false);
    }
    setText(textEventLeft, std::to_string(left));
    setShown(eventLeft, true);
    return;
  }
  if (play) play->gameObject().setActive(true);
  setShown(eventLeft, false);
}

void WSEvent::drawTime(const EventModel& m) {
  // Drawing the time can itself start the reload, if the event on this page has already run out.
  setText(textTime, timeLeftText());
  Color colour = m.eventRun ? kRunningTime : kStoppedTime;
  if (Label* time = textTime.get()) time->color = colour;
  if (Image* icon = imageTime.get()) icon->color = colour;
}

void WSEvent::describe(TypeBuilder<WSEvent>& t) {
  // Scenes and bindings find members by these strings, so renaming one here breaks them. Static
  // functions are registered with action, member functions with method.
  t.field("timerSeconds", &WSEvent::timerSeconds)
      .field("isRunning", &WSEvent::isRunning)
      .field("panelWsLoading", &WSEvent::panelWsLoading)
      .field("panelLoading", &WSEvent::panelLoading)
      .field("panelEvent", &WSEvent::panelEvent)
      .field("panelInEvent", &WSEvent::panelInEvent)
      .field("bgImage", &WSEvent::bgImage)
      .field("bgSprite", &WSEvent::bgSprite)
      .field("btnGame", &WSEvent::btnGame)
      .field("btnGameText", &WSEvent::btnGameText)
      .field("btnGameSprite", &WSEvent::btnGameSprite)
      .field("textScores", &WSEvent::textScores)
      .field("textPage", &WSEvent::textPage)
      .field("textName", &WSEvent::textName)
      .field("textLeaderboardName", &WSEvent::textLeaderboardName)
      .field("textTime", &WSEvent::textTime)
      .field("imageTime", &WSEvent::imageTime)
      .field("eventType1", &WSEvent::eventType1)
      .field("eventType2", &WSEvent::eventType2)
      .field("eventLeft", &WSEvent::eventLeft)
      .field("textEventLeft", &WSEvent::textEventLeft)
      .field("eventActive", &WSEvent::eventActive)
      .field("btnWinner", &WSEvent::btnWinner)
      .field("btnLeaderboard", &WSEvent::btnLeaderboard)
      .field("gLastRank", &WSEvent::gLastRank)
      .field("textLastRank", &WSEvent::textLastRank)
      .field("buttonRefresh", &WSEvent::buttonRefresh)
      .method("actionBack", &WSEvent::actionBack)
      .method("actionRefresh", &WSEvent::actionRefresh)
      .method("actionNavigation", &WSEvent::actionNavigation)
      .method("EventRequest", &WSEvent::EventRequest)
      .method("wsUpdate", &WSEvent::wsUpdate)
      .method("responseAction", &WSEvent::responseAction)
      .method("drawPage", &WSEvent::drawPage)
      .action("getEventGameScenes", &WSEvent::getEventGameScenes)
      .action("isEventHighScore", &WSEvent::isEventHighScore)
      .action("setEventFlag", &WSEvent::setEventFlag);
}

}  // namespace varnok
