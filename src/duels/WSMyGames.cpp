// Requests and rows of the my games screen. The three requests share one in-flight flag, and a
// pending duel or answer stays set until its reply has been handled, so a retry sends it again.
#include "duels/WSMyGames.hpp"

#include <algorithm>

#include "duels/AnnouncedDuel.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/ExtensionFunction.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

using screen::setShown;

namespace {

constexpr float kRowGap = 10;

// Rows stack downward from the top edge of the list, one row height and a gap apart.
Vec3 rowPosition(const GameObject& content, const GameObject& row, size_t index) {
  // Positions are measured from the middle of the list, so half its height is the top edge. With a
  // list 400 high and rows of 60, the first row sits at 200 - 30 = 170, the next at 170 - 70 =
  // 100, then 30. A missing RectTransform counts as height 0.
  const auto* area = content.getComponent<RectTransform>();
  const auto* rect = row.getComponent<RectTransform>();
  float areaHeight = area ? area->size.y : 0;
  float rowHeight = rect ? rect->size.y : 0;
  float top = areaHeight / 2 - rowHeight / 2;
  return {0, top - static_cast<float>(index) * (rowHeight + kRowGap), 0};
}

// The helpers below all look up their widget through this and skip a null result, so a template
// lacking one still gives a row, only without that piece.
template <class T>
T* part(GameObject& row, int child) {
  return ExtensionFunction::GetComponentInChildren<T>(&row, child);
}

void setPart(GameObject& row, int child, const std::string& text) {
  if (Label* label = part<Label>(row, child)) label->text = text;
}

void setPicture(GameObject& row, int child, const std::string& sprite) {
  if (Image* image = part<Image>(row, child)) image->sprite = sprite;
}

// Adds a listener rather than replacing one, so it should run once per button on a freshly made
// row.
void onPress(GameObject& row, int child, std::function<void()> action) {
  if (Button* button = part<Button>(row, child)) button->addListener(std::move(action));
}

}  // namespace

const std::array<std::pair<WSMyGames::Menu, const char*>, 3>& EnumNames<WSMyGames::Menu>::list() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::array<std::pair<WSMyGames::Menu, const char*>, 3> names{
      {{WSMyGames::Menu::active, "active"},
       {WSMyGames::Menu::end, "end"},
       {WSMyGames::Menu::invite, "invite"}}};
  return names;
}

void WSMyGames::Start() {
  // The refresh button stays hidden until the timer started by the list request shows it.
  setShown(buttonRefresh, false);
  setButtonsLook();
  MyGamesRequest();
}

// --- menus

void WSMyGames::setButtonsLook() {
  // A button belongs to the menu whose numeric value equals its index, so the scene's order of
  // buttons must follow the enum. The chosen one gets picture 1, the others picture 0; an empty
  // entry is skipped without shifting the rest.
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* button = buttons[i].get();
    Image* picture = button ? button->gameObject().getComponent<Image>() : nullptr;
    if (picture)
      picture->sprite = screen::pictureAt(
          buttonSprites, static_cast<int>(i) == static_cast<int>(gameMenu) ? 1 : 0);
  }
}

// Changes only the choice and the buttons; the rows follow at the next fillRows, for instance when
// a list reply arrives.
void WSMyGames::showActiveGames() {
  gameMenu = Menu::active;
  setButtonsLook();
}

void WSMyGames::actionMenuChange(int i) {
  screen::playClick();
  // The range is checked before the cast, so gameMenu always holds one of the three menus. Any
  // other number keeps the present menu, whose rows are simply built again.
  if (i >= 0 && i <= 2) gameMenu = static_cast<Menu>(i);
  setButtonsLook();
  // Rows come from the last reply kept in model; changing menus sends no request.
  fillRows();
}

void WSMyGames::actionRefresh() {
  screen::playClick();
  // Hidden at once, so the button cannot be pressed again before the new request's timer brings it
  // back.
  setShown(buttonRefresh, false);
  MyGamesRequest();
}

void WSMyGames::setBadge() {
  screen::setText(TextBadgeMyGames, std::to_string(model.data.invite.size()));
}

// --- rows

const std::vector<MyGamesModel>& WSMyGames::duelsOf(Menu menu) const {
  // The active case leaves the switch for the final return, so every path yields a real list. The
  // reference points into model and must not be kept across a new reply.
  switch (menu) {
    case Menu::end: return model.data.end;
    case Menu::invite: return model.data.invite;
    case Menu::active: break;
  }
  return model.data.active;
}

// Must pair each menu with the same kind of duel as duelsOf does. The two templates of a pair are
// used for alternating rows, and either may be null if the scene does not set it.
std::pair<GameObject*, GameObject*> WSMyGames::templatesOf(Menu menu) const {
  switch (menu) {
    case Menu::end: return {endRowTemplate.get(), endRowTemplate2.get()};
    case Menu::invite: return {inviteRowTemplate.get(), inviteRowTemplate2.get()};
    case Menu::active: break;
  }
  return {activeRowTemplate.get(), activeRowTemplate2.get()};
}

void WSMyGames::clearRows() {
  for (const ObjectRef& row : list) world().destroy(row.get());
  // Emptying the list also restarts the layout: addRow and the choice of template both count from
  // list.size().
  list.clear();
}

// Makes and places a row but does not add it to list; the caller does that afterwards. So
// list.size() is still the new row's own index while its position is worked out. Returns null when
// there is no template, and callers must check for it.
GameObject* WSMyGames::addRow(GameObject* pattern) {
  if (!pattern) {
    debugLog("WSMyGames: the scene gives no row template for menu " +
             std::to_string(static_cast<int>(gameMenu)));
    return nullptr;
  }
  GameObject* row = world().instantiate(*pattern, &transform());
  // Activated explicitly, so the row shows whatever state its template is kept in.
  row->setActive(true);
  row->transform().setLocalPosition(rowPosition(gameObject(), *row, list.size()));
  return row;
}

void WSMyGames::fillRows() {
  clearRows();
  auto [first, second] = templatesOf(gameMenu);
  for (const MyGamesModel& duel : duelsOf(gameMenu)) {
    // Only duels listed under the active menu count as announced. Taking the maximum keeps the
    // mark from falling: from 40, duels 38 and 45 leave it at 45.
    if (gameMenu == Menu::active)
      AnnouncedDuel::lastGamePlayId = std::max(AnnouncedDuel::lastGamePlayId, duel.id);
    // Even places use the first template and odd ones the second. A row that could not be made is
    // not added, so the next duel takes its place and leaves no gap.
    GameObject* row = addRow(list.size() % 2 == 0 ? first : second);
    if (!row) continue;
    if (gameMenu == Menu::active) fillActiveRow(*row, duel);
    if (gameMenu == Menu::end) fillEndRow(*row, duel);
    if (gameMenu == Menu::invite) fillInviteRow(*row, duel);
    list.push_back(row);
  }
  // Asks whether there are duels, not rows: a list whose templates are missing stays blank instead
  // of claiming that nothing was found.
  if (duelsOf(gameMenu).empty()) {
    if (GameObject* row = addRow(noRowTemplate.get())) {
      setPart(*row, 0, screen::text("norow"));
      list.push_back(row);
    }
  }
}

std::string WSMyGames::logoOf(int type) const {
  // Types outside 0 to 4 take the nearest logo: 7 becomes 4 and -1 becomes 0.
  return screen::pictureAt(logoSprites, std::clamp(type, 0, 4));
}

std::string WSMyGames::avatarOf(int number) const {
  resCharSprites* atlas = charSprites.get();
  return atlas ? atlas->getCharSprite(number) : std::string();
}

// The numbers are child positions within the template, here and in the two fill methods below, so
// reordering a template's children means changing them too.
void WSMyGames::fillActiveRow(GameObject& row, const MyGamesModel& duel) {
  setPicture(row, 0, logoOf(duel.gameType));
  setPart(row, 1, duel.gameTitle);
  setPart(row, 4, screen::text("1hour"));
  // The listener holds a handle instead of a bare this, and checks it on each press in case the
  // component is gone by then. The duel is captured by copy because the next reply replaces the
  // records in model.
  Handle<WSMyGames> self(this);
  onPress(row, 5, [self, duel] {
    if (WSMyGames* s = self.get())
      s->playGame(duel.id, duel.gameTitle, duel.userChar, duel.gameType, duel.gameScene);
  });
  setPicture(row, 6, avatarOf(duel.userChar));
}

void WSMyGames::fillEndRow(GameObject& row, const MyGamesModel& duel) {
  setPicture(row, 0, logoOf(duel.gameType));
  setPart(row, 1, duel.gameTitle);
  setPart(row, 2, duel.gameScore);
  setPicture(row, 3, screen::pictureAt(statusSprites, duel.gameResult));
  setPicture(row, 4, avatarOf(duel.userChar));
}

void WSMyGames::fillInviteRow(GameObject& row, const MyGamesModel& duel) {
  setPart(row, 1, duel.gameTitle);
  Handle<WSMyGames> self(this);
  // The id is enough for the answer, and it stays right when earlier invitations are removed and
  // places shift.
  int id = duel.id;
  // "R" leads to the invitation being taken off the list once the server accepts the answer, while
  // "A" leads to the whole list being requested again.
  onPress(row, 2, [self, id] {
    if (WSMyGames* s = self.get()) s->inviteGame("R", id);
  });
  onPress(row, 3, [self, id] {
    if (WSMyGames* s = self.get()) s->inviteGame("A", id);
  });
  setPicture(row, 4, avatarOf(duel.userChar));
}

// The row at the invitation's place in the list goes with it; no "not found" row replaces the last.
void WSMyGames::removeInvitation(int id) {
  std::vector<MyGamesModel>& invites = model.data.invite;
  auto it = std::find_if(invites.begin(), invites.end(),
                         [id](const MyGamesModel& m) { return m.id == id; });
  if (it != invites.end()) {
    // Worked out before the erase, which invalidates the iterator. The row goes only while the
    // invitations are on show, since list holds another menu's rows otherwise; the size check
    // covers rows that were never made.
    size_t position = static_cast<size_t>(it - invites.begin());
    invites.erase(it);
    if (gameMenu == Menu::invite && position < list.size()) {
      world().destroy(list[position].get());
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    }
  }
  setBadge();
}

// --- the list request

void WSMyGames::MyGamesRequest() {
  startSequence(RequestSequence::run(
      requestScreen(&WSMyGames::wsUpdate),
      [this] {
        // The timer starts whenever the form is built, so a retry starts one too, and the button
        // returns after the delay whether or not a reply has come.
        invoke(kRefreshDelay, [this] { setShown(buttonRefresh, true); });
        return RequestForm{"wsMyGames", "", {}};
      },
      [this](std::string body) { responseAction(std::move(body)); }));
}

void WSMyGames::wsUpdate() { MyGamesRequest(); }

// The three requests share the in-flight flag and the loading panel; each retries itself.
RequestScreen WSMyGames::requestScreen(void (WSMyGames::*retry)()) {
  // The caller passes the member to run on a retry, so the popup repeats the request that failed
  // and not one of the other two.
  return RequestScreen(&isRunning, panelWsLoading, popupEngine::callOf(this, retry));
}

// An error reply is kept too: its lists count as empty, while the rows of the last fill stay.
void WSMyGames::responseAction(std::string data) {
  std::optional<BaseMyGamesModel> reply =
      RequestSequence::parse<BaseMyGamesModel>(requestScreen(&WSMyGames::wsUpdate), data);
  // An unusable reply leaves the earlier model, badge and rows as they were.
  if (!reply) return;
  // Stored before the error test, so after an error reply a change of menu shows the "norow" row,
  // while the badge keeps its old count until it is next set.
  model = std::move(*reply);
  if (model.error.isError()) {
    RequestSequence::showError(model.error);
    return;
  }
  setBadge();
  fillRows();
}

// --- starting a duel

void WSMyGames::playGame(int id, std::string title, int userCharId, int type, std::string scene) {
  // The duel is kept in fields because the retry callback takes no arguments; gameStartRequest
  // rebuilds its form from them, and startRun needs the rest once the server agrees.
  gameplayId = id;
  gameTitle = std::move(title);
  userChar = userCharId;
  gameType = type;
  gameScene = std::move(scene);
  gameStartRequest();
}

void WSMyGames::gameStartRequest() {
  startSequence(RequestSequence::run(
      requestScreen(&WSMyGames::wsUpdateGameStart),
      [this] {
        std::string id = std::to_string(gameplayId);
        return RequestForm{"wsGameStart", id, {{"id", id}}};
      },
      [this](std::string body) { responsGameStartAction(std::move(body)); }));
}

void WSMyGames::wsUpdateGameStart() { gameStartRequest(); }

// Not an answer at all leaves the duel pending, so the retry asks again for the same one; an
// error reply ends it like a started one.
void WSMyGames::responsGameStartAction(std::string data) {
  std::optional<BaseSuccessModel> reply =
      RequestSequence::parse<BaseSuccessModel>(requestScreen(&WSMyGames::wsUpdateGameStart), data);
  if (!reply) return;
  if (reply->error.isError()) {
    RequestSequence::showError(reply->error);
  } else {
    startRun();
  }
  // Must come after startRun, which still reads these fields.
  clearPendingGame();
}

// A game list the run cannot be built from loads nothing; the player stays on the list.
void WSMyGames::startRun() {
  screen::playClick();
  // The panel goes up before the load is asked for and comes down again only if no scene load is
  // pending, so it cannot stay over a list the player is still using.
  setShown(panelLoading, true);
  navigationEngine::actionStartMultiGame(gameplayId, gameTitle, userChar, gameType, gameScene);
  if (!world().sceneLoadPending()) setShown(panelLoading, false);
}

void WSMyGames::clearPendingGame() {
  gameplayId = 0;
  gameTitle.clear();
  userChar = 0;
  gameType = 0;
  gameScene.clear();
}

// --- answering an invitation

void WSMyGames::inviteGame(std::string ans, int id) {
  // Id and answer are stored for the same reason as in playGame: a retry must send the same pair,
  // and the reply handler needs them to know what was answered.
  answerId = id;
  answer = std::move(ans);
  invateAnswerRequest();
}

void WSMyGames::invateAnswerRequest() {
  startSequence(RequestSequence::run(
      requestScreen(&WSMyGames::wsUpdateInvateAnswer),
      [this] {
        std::string id = std::to_string(answerId);
        return RequestForm{"wsGameInviteAnswer", id, {{"id", id}, {"answer", answer}}};
      },
      [this](std::string body) { responseAnswerAction(std::move(body)); }));
}

void WSMyGames::wsUpdateInvateAnswer() { invateAnswerRequest(); }

void WSMyGames::responseAnswerAction(std::string data) {
  std::optional<BaseSuccessModel> reply = RequestSequence::parse<BaseSuccessModel>(
      requestScreen(&WSMyGames::wsUpdateInvateAnswer), data);
  // Nothing is cleared here, so the pair is still there for the retry to send.
  if (!reply) return;
  if (reply->error.isError()) {
    RequestSequence::showError(reply->error);
  } else if (answer == "A") {
    // Cleared first: the list request shares the in-flight flag, which is clear by now.
    answerId = 0;
    answer.clear();
    // An accepted invitation changes more than one list, so everything is fetched again. The early
    // return keeps the clearing below from running after a new request has begun.
    MyGamesRequest();
    return;
  } else {
    // Any answer other than "A" needs no new request; the invitation is dropped from the local
    // lists. The id is cleared only afterwards, as the removal looks it up.
    removeInvitation(answerId);
  }
  answerId = 0;
  answer.clear();
}

// The pending duel and answer are registered as fields beside the request and reply methods that
// use them. The reply model, the chosen menu and the built rows are not registered here.
void WSMyGames::describe(TypeBuilder<WSMyGames>& t) {
  t.field("panelLoading", &WSMyGames::panelLoading)
      .field("panelWsLoading", &WSMyGames::panelWsLoading)
      .field("TextBadgeMyGames", &WSMyGames::TextBadgeMyGames)
      .field("buttons", &WSMyGames::buttons)
      .field("buttonSprites", &WSMyGames::buttonSprites)
      .field("logoSprites", &WSMyGames::logoSprites)
      .field("statusSprites", &WSMyGames::statusSprites)
      .field("buttonRefresh", &WSMyGames::buttonRefresh)
      .field("charSprites", &WSMyGames::charSprites)
      .field("activeRowTemplate", &WSMyGames::activeRowTemplate)
      .field("activeRowTemplate2", &WSMyGames::activeRowTemplate2)
      .field("endRowTemplate", &WSMyGames::endRowTemplate)
      .field("endRowTemplate2", &WSMyGames::endRowTemplate2)
      .field("inviteRowTemplate", &WSMyGames::inviteRowTemplate)
      .field("inviteRowTemplate2", &WSMyGames::inviteRowTemplate2)
      .field("noRowTemplate", &WSMyGames::noRowTemplate)
      .field("gameType", &WSMyGames::gameType)
      .field("gameplayId", &WSMyGames::gameplayId)
      .field("gameScene", &WSMyGames::gameScene)
      .field("gameTitle", &WSMyGames::gameTitle)
      .field("userChar", &WSMyGames::userChar)
      .field("answerId", &WSMyGames::answerId)
      .field("answer", &WSMyGames::answer)
      .field("isRunning", &WSMyGames::isRunning)
      .method("actionMenuChange", &WSMyGames::actionMenuChange)
      .method("actionRefresh", &WSMyGames::actionRefresh)
      .method("showActiveGames", &WSMyGames::showActiveGames)
      .method("playGame", &WSMyGames::playGame)
      .method("inviteGame", &WSMyGames::inviteGame)
      .method("MyGamesRequest", &WSMyGames::MyGamesRequest)
      .method("gameStartRequest", &WSMyGames::gameStartRequest)
      .method("invateAnswerRequest", &WSMyGames::invateAnswerRequest)
      .method("wsUpdate", &WSMyGames::wsUpdate)
      .method("wsUpdateGameStart", &WSMyGames::wsUpdateGameStart)
      .method("wsUpdateInvateAnswer", &WSMyGames::wsUpdateInvateAnswer)
      .method("responseAction", &WSMyGames::responseAction)
      .method("responsGameStartAction", &WSMyGames::responsGameStartAction)
      .method("responseAnswerAction", &WSMyGames::responseAnswerAction);
}

}  // namespace varnok
