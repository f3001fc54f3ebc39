// The event hub: the events the server offers, one per page, with the time left in the current
// period, the player's figures and the buttons to play and to see standings and winners. Its
// static list and page are the event run state the event screens share across scenes.
#pragma once

#include <string>
#include <vector>

#include "events/EventModel.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSEvent : public Component {
 public:
  static constexpr int kTeamEvent = 14;
  static constexpr double kTickSeconds = 2;       // game clock per counted second
  static constexpr double kRefreshSeconds = 120;  // until the refresh button shows

  // The event run state: the page on display and the last event list received.
#define WSEVENT_STATICS(X) \
  X(int, current, 0)       \
  X(BaseEventModel, eventModel, )
  VARNOK_STATIC_STATE(WSEVENT_STATICS)

  int timerSeconds = 0;
  bool isRunning = false;
  ObjectRef panelWsLoading;
  ObjectRef panelLoading;
  ObjectRef panelEvent;
  ObjectRef panelInEvent;
  Handle<Image> bgImage;
  std::vector<std::string> bgSprite;  // by team 0, 1, 2
  Handle<Button> btnGame;
  Handle<Label> btnGameText;
  std::vector<std::string> btnGameSprite;  // 0 locked, 1 play
  std::vector<Handle<Label>> textScores;
  Handle<Label> textPage;
  Handle<Label> textName;
  Handle<Label> textLeaderboardName;
  Handle<Label> textTime;
  Handle<Image> imageTime;
  ObjectRef eventType1;
  ObjectRef eventType2;
  ObjectRef eventLeft;
  Handle<Label> textEventLeft;
  ObjectRef eventActive;
  ObjectRef btnWinner;
  ObjectRef btnLeaderboard;
  ObjectRef gLastRank;
  Handle<Label> textLastRank;
  ObjectRef buttonRefresh;

  void Start() override;

  void actionBack();
  void actionRefresh();
  void actionNavigation(int step);
  void EventRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void fillData(const BaseEventModel& model);
  void drawPage();
  std::string timeLeftText();

  // The event run state, for the event screens.
  static bool hasEvents() { return !eventModel.data.empty(); }
  static const EventModel& getCurrentModel();
  static void setCurrent(const BaseEventModel& model);
  static std::string getEventGameScenes();
  static bool isEventHighScore(int nScore);
  static void setEventFlag(int flag);
  // "0m 59s", "1h 02m", "1d 00h" in the current language.
  static std::string formatTimeLeft(int seconds);

  static void describe(TypeBuilder<WSEvent>& t);

 private:
  RequestScreen requestScreen();
  Task tickerSequence();
  Task refreshButtonSequence();
  void wrapCurrent();
  void drawFigures(const EventModel& m);
  void drawEventLeft(const EventModel& m);
  void drawTime(const EventModel& m);
  void leaveForReload();
  bool tickerRunning_ = false;
  bool reloading_ = false;
};

}  // namespace varnok
