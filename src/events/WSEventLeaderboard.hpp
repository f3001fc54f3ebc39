// The event hub's leaderboard panel: the standings or the winners of the event on display, as
// rows from templates, with the team ratio bar for the team event.
#pragma once

#include <string>
#include <vector>

#include "duels/resCharSprites.hpp"
#include "events/EventLeaderboardModel.hpp"
#include "events/eventFlagRatio.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

struct RequestScreen;

class WSEventLeaderboard : public Component {
 public:
  ObjectRef panelEvent;
  ObjectRef panelLeaderboard;
  ObjectRef panelWsLoading;
  ObjectRef imageCup;
  ObjectRef winnerLbl;
  Handle<resCharSprites> charSprites;
  std::vector<std::string> flagSprites;  // by team 0, 1, 2
  Handle<eventFlagRatio> flagRatio;
  std::vector<ObjectRef> leaderboardTemplate;  // places 1 to 3, odd places from 5, even from 4
  ObjectRef leaderboardDisabledTemplate;
  ObjectRef noRowTemplate;  // optional: the one row of a board nobody is on yet
  int win = 0;
  int gType = 0;
  bool isRunning = false;
  std::vector<ObjectRef> list;

  void Start() override;

  void getEventLeaderboard(int w);
  void actionBack();
  void eventLeaderboardRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void fillData(const BaseEventLeaderboardModel& model);
  void clearData();

  static Color getFlagColor(int flag);

  static void describe(TypeBuilder<WSEventLeaderboard>& t);

 private:
  void addNoRow();
  RequestScreen requestScreen();
  GameObject* templateFor(size_t r, int winnerCount) const;
  GameObject* winnerTemplate(size_t r) const;
};

}  // namespace varnok
