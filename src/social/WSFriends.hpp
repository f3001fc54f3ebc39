// The friends panel of the online home: the player's friend list (cached for the app's run),
// searching players by name, adding and removing friends and inviting one to a friendly duel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "duels/FriendsPanelRequest.hpp"
#include "duels/resCharSprites.hpp"
#include "online/RequestSequence.hpp"
#include "online/popupEngine.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/net/FormEncoding.hpp"
#include "platform/ui/Widgets.hpp"
#include "social/FriendsModel.hpp"

namespace varnok {

class WSFriends : public Component, public FriendsPanelRequest {
 public:
  static constexpr int kMinSearchLength = 4;  // in characters
  static constexpr size_t kMaxFriends = 10;

  // The friend list of this app run: none until the first list reply, then kept in step with
  // adds and removes. `willOpen` (in the base) is the new-game panel's request to show it on the
  // next frame.
#define WSFRIENDS_STATICS(X) X(std::optional<BaseFriendsModel>, friendModel, )
  VARNOK_STATIC_STATE(WSFRIENDS_STATICS)

  ObjectRef panelFriends;
  Handle<InputField> invateField;
  Handle<resCharSprites> charSprites;
  ObjectRef panelWsLoading;
  FriendsModel lastModel;
  std::vector<ObjectRef> friendRowTemplates;  // two, alternating
  ObjectRef noRowTemplate;
  std::vector<ObjectRef> list;
  bool isRunning = false;

  void Start() override;
  void Update() override;

  void actionFriendSearch();
  void actionClear();
  void actionFriendList();
  void closeFriendPanel();
  void actionAddFriend(FriendsModel model);
  void actionRemoveFriend(FriendsModel model);
  void actionFriendInvate(FriendsModel model);

  void FriendListRequest();
  void FriendSearchRequest();
  void FriendAddRequest();
  void FriendRemoveRequest();
  void friendInvateRequest();
  void wsUpdate();

  void responseFriendListAction(std::string data);
  void responseFriendSearchAction(std::string data);
  void responseFriendAddAction(std::string data);
  void responseFriendRemoveAction(std::string data);
  void responseAction(std::string data);

  void fillData(const BaseFriendsModel& model, bool showAdd);
  void noRowData(bool isFriendList);
  void clearData();
  void addFriendData(const FriendsModel& model);
  void removeFriendData(int id);

  static void describe(TypeBuilder<WSFriends>& t);

 private:
  using Handler = void (WSFriends::*)(std::string);
  void send(const char* wsName, const std::string& key, FormFields fields, Handler handler,
            bool canRetry = false);
  // Only the friend list offers a retry; the other requests' popups only close.
  RequestScreen requestScreen(bool canRetry);
  std::string searchText() const;
  GameObject* addRow(GameObject* pattern);
  void fillRow(GameObject& row, const FriendsModel& player, bool showAdd);
};

}  // namespace varnok
