// The event game picker of the online home: pages through the five event game kinds and asks
// the server to open a game of the chosen kind, which the player then finds in my games.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class eventGameEngine : public Component {
 public:
  static constexpr int kKinds = 5;

  // The page shown, kept between visits while the app runs.
#define EVENTGAMEENGINE_STATICS(X) X(int, current, 0)
  VARNOK_STATIC_STATE(EVENTGAMEENGINE_STATICS)

  ObjectRef panelEventGame;
  ObjectRef panelWsLoading;
  std::vector<std::string> texts;  // the kinds' name keys, set at creation
  Handle<Label> textPage;
  Handle<Label> textName;
  Handle<Label> textInfo;
  ObjectRef btnLeft;
  ObjectRef btnRight;
  ObjectRef eventType1;
  ObjectRef eventType2;
  ObjectRef eventLeft;
  bool paused = false;
  bool isRunning = false;

  void Awake() override;
  void Start() override;

  void actionEventGamePanel(bool isOpen);
  void navigation(int step);
  void wsUpdate();
  void responseAction(std::string data);
  void actionMyGames();
  void updateApp();

  static void describe(TypeBuilder<eventGameEngine>& t);

 private:
  std::string fallbackName() const;
  RequestScreen requestScreen();
  void showPage();
};

}  // namespace varnok
