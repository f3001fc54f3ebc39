// The online home's profile: asks the server for the player's profile on every visit, shows the
// cached one at once meanwhile, and keeps it for the app's run for the other online screens.
#pragma once

#include <string>
#include <vector>

#include "duels/MainModel.hpp"
#include "duels/resCharSprites.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSMain : public Component {
 public:
  // The online profile: empty until the first successful reply, then kept while the app runs.
#define WSMAIN_STATICS(X)                                       \
  X(int, userId, 0)                                             \
  X(std::string, username, ) /* empty: no profile loaded yet */ \
  X(int, point, 0)                                              \
  X(int, userChar, 0)                                           \
  X(int, myGamesCount, 0)                                       \
  X(int, bronzeCupCount, 0)                                     \
  X(int, silverCupCount, 0)                                     \
  X(int, goldCupCount, 0)                                       \
  X(int, allstarCupCount, 0)                                    \
  X(int, played, 0)                                             \
  X(int, winCount, 0)                                           \
  X(bool, hasEvent, false)
  VARNOK_STATIC_STATE(WSMAIN_STATICS)

  // The main request gives up after this many failures in a row.
  static constexpr int kTries = 3;

  ObjectRef panelWsLoading;
  ObjectRef panelIntro;
  ObjectRef gUsername;
  ObjectRef gBadge;
  ObjectRef gPen;
  Handle<Image> imageUserChar;
  Handle<resCharSprites> charSprites;
  Handle<Label> textUsername;
  Handle<Label> textMyGamesCount;
  Handle<Label> textBronzeCupCount;
  Handle<Label> textSilverCupCount;
  Handle<Label> textGoldCupCount;
  Handle<Label> textAllstarCupCount;
  Handle<Label> textStatsPoint;
  Handle<Label> textStatsSuccess;
  Handle<Label> textStatsPlayed;
  Handle<Button> buttonEventGame;
  std::vector<std::string> buttonEventSprite;  // 0: no event running, 1: an event is running
  int trycount = 0;
  bool isRunning = false;

  void Start() override;

  void setUI();
  void MainRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void fillData(const MainModel& model);
  static void setPref(const MainModel& model);
  static std::string getSuccessString(int winCount, int played);
  std::string getSpriteButtonEventGame(bool hasEvent) const;
  void updateApp();

  static void describe(TypeBuilder<WSMain>& t);

 private:
  RequestScreen requestScreen();
  void showProfile();
};

}  // namespace varnok
