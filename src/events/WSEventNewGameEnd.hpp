// The event result screen's play-again button: asks the server for another game of the event
// just played and starts that event's games again.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

struct RequestScreen;

class WSEventNewGameEnd : public Component {
 public:
  ObjectRef panelLoading;
  ObjectRef panelWsLoading;
  ObjectRef btnPlayAgain;
  bool paused = false;
  bool isRunning = false;

  void openNewGame();
  void newGameRequest();
  void wsUpdate();
  void responseAction(std::string data);

  static void describe(TypeBuilder<WSEventNewGameEnd>& t);

 private:
  RequestScreen requestScreen();
};

}  // namespace varnok
