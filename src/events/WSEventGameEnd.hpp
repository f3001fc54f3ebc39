// The event result screen: the series' hits, throws and hit ratio, a new best reported to the
// server, and play again offered while the server allows another game.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class WSEventGameEnd : public Component {
 public:
  Handle<Label> textScore1;
  Handle<Label> textShootCount1;
  Handle<Label> textShootRate1;
  ObjectRef gHighScore;
  ObjectRef btnPlayAgain;
  ObjectRef panelLoading;
  ObjectRef panelWsLoading;
  bool isRunning = false;

  void Start() override;

  void actionHome();
  void actionPlayagain();
  void playWinSound();
  void playLoseSound();
  void gameEndRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void fillData(bool isHighScore);

  // "%42" for 17 hits in 40 throws; "%0" without throws.
  static std::string shootRate(int score, int shootedCount);

  static void describe(TypeBuilder<WSEventGameEnd>& t);

 private:
  RequestScreen requestScreen();
};

}  // namespace varnok
