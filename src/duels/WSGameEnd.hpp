// The duel result screen's report: sends the duel's summed hits, throws and time to the server
// once and shows its verdict, both players' figures, or that the opponent has not played yet.
#pragma once

#include <string>
#include <vector>

#include "duels/GameEndModel.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSGameEnd : public Component {
 public:
  Handle<Label> textScore1;
  Handle<Label> textShootCount1;
  Handle<Label> textShootRate1;
  Handle<Label> textScore2;
  Handle<Label> textShootCount2;
  Handle<Label> textShootRate2;
  Handle<Label> textResult;  // the verdict in words over the buttons
  ObjectRef bgWin;
  ObjectRef bgLose;
  std::vector<ObjectRef> waitingImages;  // shown while the opponent has not played
  ObjectRef panelWsLoading;
  bool isRunning = false;

  void Start() override;

  void GameEndRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void fillData(const GameEndModel& model);
  static std::string getRateString(int score, int shootCount);
  void showHideWaitingImages(bool isShow);
  void playGameEndSound();
  void playWinSound();
  void playLoseSound();

  static void describe(TypeBuilder<WSGameEnd>& t);

 private:
  static std::string verdictText(const GameEndModel& model);
  RequestScreen requestScreen();
};

}  // namespace varnok
