// The my games screen's way back to the online home, with the panel shown while it leaves.
// The lists themselves are WSMyGames.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class multiMyGamesEngine : public Component {
 public:
  ObjectRef panelLoading;
  bool paused = false;

  void Start() override;

  void actionBack();
  void showLoadingPanel();
  void hideLoadingPanel();

  static void describe(TypeBuilder<multiMyGamesEngine>& t);
};

}  // namespace varnok
