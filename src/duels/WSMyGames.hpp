// The my games screen's lists: active duels to play, finished ones with their results and
// invitations to answer, loaded at once; starting a duel and answering an invitation from a row.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "duels/MyGamesModel.hpp"
#include "duels/resCharSprites.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSMyGames : public Component {
 public:
  enum class Menu : int { active = 0, end = 1, invite = 2 };
  static constexpr double kRefreshDelay = 20;

  // The menu shown, set by the screen that leads here; and the last list reply of this run.
#define WSMYGAMES_STATICS(X)      \
  X(Menu, gameMenu, Menu::active) \
  X(BaseMyGamesModel, model, )
  VARNOK_STATIC_STATE(WSMYGAMES_STATICS)

  ObjectRef panelLoading;
  ObjectRef panelWsLoading;
  Handle<Label> TextBadgeMyGames;
  std::vector<Handle<Button>> buttons;     // index = Menu value
  std::vector<std::string> buttonSprites;  // 0: menu not chosen, 1: chosen
  std::vector<std::string> logoSprites;    // per cup kind 0..3, then one for every kind from 4
  std::vector<std::string> statusSprites;  // per gameResult of a finished duel
  ObjectRef buttonRefresh;
  Handle<resCharSprites> charSprites;
  ObjectRef activeRowTemplate, activeRowTemplate2;
  ObjectRef endRowTemplate, endRowTemplate2;
  ObjectRef inviteRowTemplate, inviteRowTemplate2;
  ObjectRef noRowTemplate;
  std::vector<ObjectRef> list;

  // The duel whose start is pending, and the invitation answer that is pending.
  int gameType = 0;
  int gameplayId = 0;
  std::string gameScene;
  std::string gameTitle;
  int userChar = 0;
  int answerId = 0;
  std::string answer;
  bool isRunning = false;

  void Start() override;

  void actionMenuChange(int i);
  void actionRefresh();
  void showActiveGames();
  void playGame(int id, std::string title, int userCharId, int type, std::string scene);
  void inviteGame(std::string ans, int id);
  void MyGamesRequest();
  void gameStartRequest();
  void invateAnswerRequest();
  void wsUpdate();
  void wsUpdateGameStart();
  void wsUpdateInvateAnswer();
  void responseAction(std::string data);
  void responsGameStartAction(std::string data);
  void responseAnswerAction(std::string data);

  static void describe(TypeBuilder<WSMyGames>& t);

 private:
  RequestScreen requestScreen(void (WSMyGames::*retry)());
  void setButtonsLook();
  void setBadge();
  void fillRows();
  void clearRows();
  const std::vector<MyGamesModel>& duelsOf(Menu menu) const;
  std::pair<GameObject*, GameObject*> templatesOf(Menu menu) const;
  GameObject* addRow(GameObject* pattern);
  void fillActiveRow(GameObject& row, const MyGamesModel& duel);
  void fillEndRow(GameObject& row, const MyGamesModel& duel);
  void fillInviteRow(GameObject& row, const MyGamesModel& duel);
  std::string logoOf(int type) const;
  std::string avatarOf(int number) const;
  void removeInvitation(int id);
  void clearPendingGame();
  void startRun();
};

template <>
struct EnumNames<WSMyGames::Menu> {
  static const std::array<std::pair<WSMyGames::Menu, const char*>, 3>& list();
};

}  // namespace varnok
