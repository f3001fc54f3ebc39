// The online leaderboard screen's way out: the back button, with the loading overlay shown
// while the online home loads.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class multiLeaderboardEngine : public Component {
 public:
  ObjectRef panelLoading;
  bool paused = false;

  void Start() override;

  void actionBack();
  void showLoadingPanel();
  void hideLoadingPanel();

  static void describe(TypeBuilder<multiLeaderboardEngine>& t);
};

}  // namespace varnok
