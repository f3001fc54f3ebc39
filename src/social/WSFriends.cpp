// The five friend requests share one in-flight flag and one sequence; each reply has its own
// handler. The cached list and the rows of the friend list move together on add and remove.
#include "social/WSFriends.hpp"

#include "duels/WSMain.hpp"
#include "flow/ScreenHelpers.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/net/Utf8.hpp"
#include "platform/engine/World.hpp"
#include "social/RowParts.hpp"

namespace varnok {

using screen::setShown;

// Runs the friends panel: it fetches the friend list or a search result, draws the reply as rows
// and sends add, remove and invite requests from the row buttons. Each request builds a form, send
// starts its sequence, and the handler passed along reads the reply. friendModel caches the friend
// list, list holds the row objects on screen, and lastModel keeps the chosen player for the reply
// handlers. Search results leave friendModel alone, so actionClear can bring the friends back
// without a request.
void WSFriends::Start() { setShown(panelFriends, false); }

void WSFriends::Update() {
  if (!willOpen) return;
  // Lowered first, so one opening is handled once instead of on every frame. A cached list is
  // redrawn locally; only a missing one costs a request.
  willOpen = false;
  if (friendModel) {
    actionClear();
  } else {
    FriendListRequest();
  }
}

// --- buttons

void WSFriends::closeFriendPanel() {
  screen::playClick();
  setShown(panelFriends, false);
}

void WSFriends::actionClear() {
  if (InputField* field = invateField.get()) field->setText("");
  if (friendModel) {
    fillData(*friendModel, false);
  } else {
    clearData();
    noRowData(false);
  }
}

void WSFriends::actionFriendList() {
  screen::playClick();
  FriendListRequest();
}

std::string WSFriends::searchText() const {
  InputField* field = invateField.get();
  return field ? field->text() : std::string();
}

void WSFriends::actionFriendSearch() {
  screen::playClick();
  // Counts characters, not bytes, so an accented letter that takes two bytes in UTF-8 counts as
  // one.
  if (utf8Length(searchText()) < static_cast<size_t>(kMinSearchLength)) {
    popupEngine::friendMessage(nullptr, screen::text("error"), screen::text("minsearchchar"));
    return;
  }
  // The limit is tested against the cache, so it has no effect until a list reply or an added
  // friend has filled friendModel.
  if (friendModel && friendModel->data.size() >= kMaxFriends) {
    popupEngine::friendMessage(nullptr, screen::text("error"), screen::text("maxfriendcount"));
    return;
  }
  FriendSearchRequest();
}

void WSFriends::actionAddFriend(FriendsModel model) {
  screen::playClick();
  // Kept because the reply handler receives only the response body and needs the player again to
  // update the cache.
  lastModel = std::move(model);
  FriendAddRequest();
}

void WSFriends::actionRemoveFriend(FriendsModel model) {
  screen::playClick();
  lastModel = std::move(model);
  FriendRemoveRequest();
}

void WSFriends::actionFriendInvate(FriendsModel model) {
  screen::playClick();
  lastModel = std::move(model);
  friendInvateRequest();
}

// --- requests

void WSFriends::FriendListRequest() {
  send("wsFriendlist", "", {}, &WSFriends::responseFriendListAction, true);
}

// Takes no arguments so that requestScreen can hand it to the popup as the retry call.
void WSFriends::wsUpdate() { FriendListRequest(); }

void WSFriends::FriendSearchRequest() {
  std::string name = searchText();
  send("wsFriendSearch", name, {{"username", name}}, &WSFriends::responseFriendSearchAction);
}

void WSFriends::FriendAddRequest() {
  std::string user = std::to_string(lastModel.userId);
  send("wsFriendAdd", user, {{"user2Id", user}}, &WSFriends::responseFriendAddAction);
}

void WSFriends::FriendRemoveRequest() {
  std::string user = std::to_string(lastModel.userId);
  // The form field is named id but carries userId; the entry's own id is used later, by
  // removeFriendData.
  send("wsFriendRemove", user, {{"id", user}}, &WSFriends::responseFriendRemoveAction);
}

void WSFriends::friendInvateRequest() {
  std::string user = std::to_string(lastModel.userId);
  send("wsFriendInvate", user,
       {{"user2Id", user},
        {"username", lastModel.username},
        {"userChar2", std::to_string(lastModel.userChar)}},
       &WSFriends::responseAction);
}

void WSFriends::send(const char* wsName, const std::string& key, FormFields fields, Handler handler,
                     bool canRetry) {
  // The form is complete before the sequence starts and is captured by value, so later edits to
  // the search field or to lastModel do not change what is sent.
  RequestForm form{wsName, key, std::move(fields)};
  startSequence(RequestSequence::run(
      requestScreen(canRetry), [form] { return form; },
      [this, handler](std::string body) { (this->*handler)(std::move(body)); }));
}

RequestScreen WSFriends::requestScreen(bool canRetry) {
  // Only the list request passes true. The retry repeats that request, so offering it after a
  // failed add or search would run the wrong one.
  popupEngine::Call retry = canRetry ? popupEngine::callOf(this, &WSFriends::wsUpdate) : nullptr;
  return RequestScreen(&isRunning, panelWsLoading, std::move(retry)).loggedAs("WSFriends");
}

// --- replies

void WSFriends::responseFriendListAction(std::string data) {
  std::optional<BaseFriendsModel> reply =
      RequestSequence::read<BaseFriendsModel>(requestScreen(true), data);
  // Without a readable reply the handler stops here, so the cached list and the rows on screen
  // stay as they were.
  if (!reply) return;
  friendModel = *reply;
  fillData(*reply, false);
}

void WSFriends::responseFriendSearchAction(std::string data) {
  std::optional<BaseFriendsModel> reply =
      RequestSequence::read<BaseFriendsModel>(requestScreen(false), data);
  if (reply) fillData(*reply, true);
}

void WSFriends::responseFriendAddAction(std::string data) {
  if (!RequestSequence::read<BaseSuccessModel>(requestScreen(false), data)) return;
  popupEngine::friendMessage(nullptr, screen::text("success"), screen::text("fadded"));
  // The cache must grow before actionClear, which empties the search field and redraws the rows
  // from friendModel; in the other order the new friend would be missing.
  addFriendData(lastModel);
  actionClear();
}

void WSFriends::responseFriendRemoveAction(std::string data) {
  if (!RequestSequence::read<BaseSuccessModel>(requestScreen(false), data)) return;
  popupEngine::friendMessage(nullptr, screen::text("success"), screen::text("fremoved"));
  removeFriendData(lastModel.id);
}

void WSFriends::responseAction(std::string data) {
  if (RequestSequence::read<BaseSuccessModel>(requestScreen(false), data))
    popupEngine::invatedMessage(nullptr);
}

// --- rows

void WSFriends::clearData() {
  // Emptying list also restarts the row count, from which addRow takes the position and fillData
  // the template.
  for (const ObjectRef& row : list) world().destroy(row.get());
  list.clear();
}

GameObject* WSFriends::addRow(GameObject* pattern) {
  if (!pattern) {
    debugLog("WSFriends: the scene gives no row template");
    return nullptr;
  }
  GameObject* row = world().instantiate(*pattern, &transform());
  row->setActive(true);
  // list.size() is the index of the new row, so callers must append the row only after this call.
  // With a list 600 high and rows 100 high, the first row sits at y 250 and the second at 140.
  row->transform().setLocalPosition(rows::rowPosition(gameObject(), *row, list.size()));
  return row;
}

void WSFriends::fillData(const BaseFriendsModel& model, bool showAdd) {
  clearData();
  for (const FriendsModel& player : model.data) {
    // Counting from 1 makes the templates alternate starting with the second: row one has k = 1
    // and takes template 1, row two has k = 2 and takes template 0. The size check keeps a shorter
    // template vector from being read past its end.
    size_t k = list.size() + 1;
    GameObject* pattern =
        k % 2 < friendRowTemplates.size() ? friendRowTemplates[k % 2].get() : nullptr;
    GameObject* row = addRow(pattern);
    if (!row) continue;
    fillRow(*row, player, showAdd);
    list.push_back(row);
  }
  // Adds the placeholder only if the loop produced no rows.
  noRowData(showAdd);
}

void WSFriends::fillRow(GameObject& row, const FriendsModel& player, bool showAdd) {
  rows::setLabel(row, 1, player.username);
  // The listeners hold a handle and their own copy of the player, so a press after this component
  // is gone does nothing and the reply's model need not outlive the drawing.
  Handle<WSFriends> self(this);
  rows::onPress(row, 2, [self, player] {
    if (WSFriends* s = self.get()) s->actionAddFriend(player);
  });
  rows::onPress(row, 3, [self, player] {
    if (WSFriends* s = self.get()) s->actionRemoveFriend(player);
  });
  rows::onPress(row, 4, [self, player] {
    if (WSFriends* s = self.get()) s->actionFriendInvate(player);
  });
  if (Button* invite = rows::part<Button>(row, 4)) {
    if (Transform* caption = invite->transform().child(0)) {
      if (Label* label = caption->gameObject().getComponent<Label>())
        label->text = screen::text("invite");
    }
  }
  resCharSprites* atlas = charSprites.get();
  rows::setPicture(row, 5, atlas ? atlas->getCharSprite(player.userChar) : std::string());
  // Both buttons have listeners on every row; visibility alone decides which can be used. Search
  // results show add, the friend list shows remove, and invite is shown on both.
  rows::showChild(row, 2, showAdd);
  rows::showChild(row, 3, !showAdd);
  rows::showChild(row, 4, true);
}

void WSFriends::noRowData(bool isFriendList) {
  if (!list.empty()) return;
  GameObject* row = addRow(noRowTemplate.get());
  if (!row) return;
  // Goes by the caller, not the parameter's name: fillData passes true for search results, which
  // gives "norow", and false for the friend list, which gives "nofriend".
  rows::setLabel(*row, 0, screen::text(isFriendList ? "norow" : "nofriend"));
  // The placeholder is stored like any other row, so the next clearData destroys it too.
  list.push_back(row);
}

void WSFriends::addFriendData(const FriendsModel& model) {
  if (!friendModel) friendModel = BaseFriendsModel{};
  friendModel->data.push_back(model);
}

void WSFriends::removeFriendData(int id) {
  if (!friendModel) return;
  std::vector<FriendsModel>& friends = friendModel->data;
  for (size_t i = 0; i < friends.size(); ++i) {
    // Matches the entry's id, not userId. The first match ends the search, so a second entry with
    // the same id would stay.
    if (friends[i].id != id) continue;
    friends.erase(friends.begin() + static_cast<std::ptrdiff_t>(i));
    // Rows are created in the order of the data, so index i names both the entry and its row. The
    // check covers a list with fewer rows than the cache has friends.
    if (i < list.size()) {
      world().destroy(list[i].get());
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

// The add, remove and invite actions are not registered by name: they need a FriendsModel, which
// the listeners set up in fillRow supply.
void WSFriends::describe(TypeBuilder<WSFriends>& t) {
  t.field("panelFriends", &WSFriends::panelFriends)
      .field("invateField", &WSFriends::invateField)
      .field("charSprites", &WSFriends::charSprites)
      .field("panelWsLoading", &WSFriends::panelWsLoading)
      .field("friendRowTemplates", &WSFriends::friendRowTemplates)
      .field("noRowTemplate", &WSFriends::noRowTemplate)
      .field("isRunning", &WSFriends::isRunning)
      .method("actionFriendSearch", &WSFriends::actionFriendSearch)
      .method("actionClear", &WSFriends::actionClear)
      .method("actionFriendList", &WSFriends::actionFriendList)
      .method("closeFriendPanel", &WSFriends::closeFriendPanel)
      .method("FriendListRequest", &WSFriends::FriendListRequest)
      .method("FriendSearchRequest", &WSFriends::FriendSearchRequest)
      .method("wsUpdate", &WSFriends::wsUpdate)
      .method("noRowData", &WSFriends::noRowData)
      .method("clearData", &WSFriends::clearData)
      .method("removeFriendData", &WSFriends::removeFriendData);
}

}  // namespace varnok
