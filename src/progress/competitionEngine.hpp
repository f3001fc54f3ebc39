// The cup choice of the main menu: browses the nine arcade cups, shows which are won and which
// are still locked, and starts the one shown when it is playable.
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

class competitionEngine : public Component {
 public:
  // The cup shown, 0 to 8; recomputed on the screen's first frame.
#define COMPETITIONENGINE_STATICS(X) X(int, current, 0)
  VARNOK_STATIC_STATE(COMPETITIONENGINE_STATICS)

  ObjectRef panelLoading;
  std::vector<std::string> sprites;  // one per cup, in cup order
  std::string spriteLocked;
  Handle<Button> btnGame;
  Handle<Label> textPage;
  Handle<Label> textName;
  ObjectRef btnLeft;
  ObjectRef btnRight;
  ObjectRef winSprite;
  bool paused = false;
  bool isCurrentLocked = true;

  void Start() override;

  void navigation(int step);
  void updateLayers();
  void actionOpenStartGame();

  static void describe(TypeBuilder<competitionEngine>& t);
};

}  // namespace varnok
