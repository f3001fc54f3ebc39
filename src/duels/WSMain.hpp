// The online home's profile: asks the server for the player's profile on every visit, shows the
// cached one at once meanwhile, and keeps it for the app's run for the other online screens.
#pragma once

#include <string>
#include <vector>

#include "duels/MainModel.hpp"
#include "duels/resCharSprites.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSMain : public Component {
 public:
  // The online profile: empty until the first successful reply, then kept while the app runs.
  static inline int userId = 0;
  static inline std::string username;  // empty: no profile loaded yet
  static inline int point = 0;
  static inline int userChar = 0;
  static inline int myGamesCount = 0;
  static inline int bronzeCupCount = 0;
  static inline int silverCupCount = 0;
  static inline int goldCupCount = 0;
  static inline int allstarCupCount = 0;
  static inline int played = 0;
  static inline int winCount = 0;
  static inline bool hasEvent = false;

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
