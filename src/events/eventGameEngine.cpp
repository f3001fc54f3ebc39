// Paging without wrap-around (the arrows at the ends hide instead) and the "wsEventGame"
// request. The page is kept inside the five kinds whatever step a caller gives.
#include "events/eventGameEngine.hpp"

#include <algorithm>

#include "duels/WSMain.hpp"
#include "duels/WSMyGames.hpp"
#include "events/WSEvent.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

using screen::setShown;
using screen::setText;

// Shows one event game kind at a time and requests a game of the kind on the page. Awake()
// supplies the name keys that showPage() looks up, so it has to run before Start() draws the first
// page. The static current links the two halves: navigation() changes it, and wsUpdate() sends it
// as the kind. A reply goes to responseAction(), whose message can lead on to actionMyGames().
void eventGameEngine::Awake() {
  texts = {"multieventgame1", "multieventgame2", "multieventgame3", "multieventgame4",
           "multieventgame5"};
}

void eventGameEngine::Start() {
  setShown(panelEventGame, false);
  // A step of 0 draws the remembered page and sets the arrows without a click sound or a change of
  // page.
  navigation(0);
}

void eventGameEngine::actionEventGamePanel(bool isOpen) {
  screen::playClick();
  setShown(panelEventGame, isOpen);
}

void eventGameEngine::navigation(int step) {
  if (step != 0) screen::playClick();
  // The clamp guards against any step: from page index 4 a step of 1 stays at 4, and from 2 a step
  // of -9 lands on 0. The arrows follow from the result, so index 0 hides the left one and index 4
  // the right one.
  current = std::clamp(current + step, 0, kKinds - 1);
  setShown(btnLeft, current > 0);
  setShown(btnRight, current <= kKinds - 2);
  showPage();
}

// current counts from 0 but the label from 1, so index 2 reads "3/5". Its keys are
// "multieventgame3" for the name and "multieventgame3info" for the description. Each falls back on
// its own, so a page may have a proper name and still show the general event description.
void eventGameEngine::showPage() {
  setText(textPage, std::to_string(current + 1) + "/" + std::to_string(kKinds));
  std::string key = screen::pictureAt(texts, current);
  std::string name = key.empty() ? "" : screen::text(key);
  std::string info = key.empty() ? "" : screen::text(key + "info");
  setText(textName, name.empty() ? fallbackName() : name);
  setText(textInfo, info.empty() ? screen::text("eventinfo") : info);
  // eventType1 and eventType2 are never shown together: index 2 has the second, the other pages
  // the first. eventLeft is added on indexes 1 and 3 only.
  setShown(eventType2, current == 2);
  setShown(eventType1, current != 2);
  setShown(eventLeft, current == 1 || current == 3);
}

// The kinds' own keys have no texts in the catalogue: the page is then named after the event the
// server opens for it (the event at that place of the hub's list), or "EVENT" and its number.
std::string eventGameEngine::fallbackName() const {
  const std::vector<EventModel>& events = WSEvent::eventModel.data;
  // The list may be shorter than the five pages. With three events, index 3 fails this test and
  // the page takes the general word followed by 4. An event whose name has no text ends there too.
  if (static_cast<size_t>(current) < events.size()) {
    std::string title = screen::text(events[static_cast<size_t>(current)].name);
    if (!title.empty()) return title;
  }
  return screen::text("event") + " " + std::to_string(current + 1);
}

// Both starts the request and serves as the callback for repeating it. The kind is read when the
// form is built and is sent counting from 0, so the page labelled "3/5" asks for "2".
void eventGameEngine::wsUpdate() {
  startSequence(RequestSequence::run(
      requestScreen(),
      [] {
        std::string kind = std::to_string(current);
        return RequestForm{
            "wsEventGame", kind, {{"gameType", kind}, {"point", std::to_string(WSMain::point)}}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

RequestScreen eventGameEngine::requestScreen() {
  return RequestScreen(&isRunning, panelWsLoading,
                       popupEngine::callOf(this, &eventGameEngine::wsUpdate));
}

// An error gives no reply value and ends here, after the handler passed to read() has had its
// turn. Otherwise the server's message is shown whatever the result, but only a result of 1
// attaches the way to my games.
void eventGameEngine::responseAction(std::string data) {
  std::optional<BaseSuccessModel> reply = RequestSequence::read<BaseSuccessModel>(
      requestScreen(), data,
      RequestSequence::updateAppOn99(popupEngine::callOf(this, &eventGameEngine::updateApp)));
  if (!reply) return;
  popupEngine::newGameOpenedMessage(reply->data.message,
                                    reply->data.result == 1
                                        ? popupEngine::callOf(this, &eventGameEngine::actionMyGames)
                                        : nullptr);
}

// The request's loading panel doubles as the overlay while the screen changes. gameMenu is set
// before navigating so that my games finds the active list already selected.
void eventGameEngine::actionMyGames() {
  screen::playClick();
  paused = true;
  setShown(panelWsLoading, true);
  WSMyGames::gameMenu = WSMyGames::Menu::active;
  navigationEngine::actionGoMyGames();
}

void eventGameEngine::updateApp() { navigationEngine::actionRate(false); }

void eventGameEngine::describe(TypeBuilder<eventGameEngine>& t) {
  t.field("panelEventGame", &eventGameEngine::panelEventGame)
      .field("panelWsLoading", &eventGameEngine::panelWsLoading)
      .field("texts", &eventGameEngine::texts)
      .field("textPage", &eventGameEngine::textPage)
      .field("textName", &eventGameEngine::textName)
      .field("textInfo", &eventGameEngine::textInfo)
      .field("btnLeft", &eventGameEngine::btnLeft)
      .field("btnRight", &eventGameEngine::btnRight)
      .field("eventType1", &eventGameEngine::eventType1)
      .field("eventType2", &eventGameEngine::eventType2)
      .field("eventLeft", &eventGameEngine::eventLeft)
      .field("paused", &eventGameEngine::paused)
      .field("isRunning", &eventGameEngine::isRunning)
      .method("actionEventGamePanel", &eventGameEngine::actionEventGamePanel)
      .method("navigation", &eventGameEngine::navigation)
      .method("wsUpdate", &eventGameEngine::wsUpdate)
      .method("responseAction", &eventGameEngine::responseAction)
      .method("actionMyGames", &eventGameEngine::actionMyGames)
      .method("updateApp", &eventGameEngine::updateApp);
}

}  // namespace varnok
