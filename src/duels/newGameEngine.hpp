// The new-game panel of the online home: pages through the four duel kinds and asks the server to
// open a cup duel against a random opponent, or opens the friends panel for a friendly duel.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class newGameEngine : public Component {
 public:
  // Cup kinds up to this one are duels the server opens; the next page is the friendly duel.
  static constexpr int kLastCupKind = 2;

  // The page shown (the cup kind), kept between visits while the app runs.
#define NEWGAMEENGINE_STATICS(X) X(int, current, 0)
  VARNOK_STATIC_STATE(NEWGAMEENGINE_STATICS)

  ObjectRef panelNewGame;
  ObjectRef panelWsLoading;
  ObjectRef panelFriends;
  std::vector<std::string> sprites;  // one picture per kind; its length is the number of pages
  std::vector<std::string> texts;    // the kinds' name keys, set at creation
  Handle<Button> btnGame;
  Handle<Label> textPage;
  Handle<Label> textName;
  Handle<Label> textInfo;
  Handle<Label> textNewGamePoint;
  ObjectRef btnLeft;
  ObjectRef btnRight;
  bool paused = false;
  bool isRunning = false;

  void Awake() override;
  void Start() override;

  void actionNewGamePanel(bool isOpen);
  void navigation(int step);
  void actionStartGame();
  void actionMyGames();
  void newGameRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void updateApp();

  static void describe(TypeBuilder<newGameEngine>& t);

 private:
  RequestScreen requestScreen();
  void showPage();
};

}  // namespace varnok
