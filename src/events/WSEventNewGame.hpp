// The event hub's play button: asks the server to open a game of the event on display, then
// starts the event's games at once (kinds 13 and 15) or leads to my games; for the team event
// the player chooses a team first.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

struct ErrorModel;
struct RequestScreen;

class WSEventNewGame : public Component {
 public:
  ObjectRef panelLoading;
  ObjectRef panelWsLoading;
  ObjectRef panelFlag;
  bool paused = false;
  bool isRunning = false;

  void openNewGame();
  void newGameRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void actionMyGames();
  void reloadScreen();
  void updateApp();

  // The form of "wsEventNewGame" and its signed value: the kind and the team run together.
  static std::string requestKey(int gameType, int flag);

  static void describe(TypeBuilder<WSEventNewGame>& t);

 private:
  RequestScreen requestScreen();
  void actOnError(const ErrorModel& error);
  void leave();
  void startSeries(int gameType, const std::string& scenes);
};

}  // namespace varnok
