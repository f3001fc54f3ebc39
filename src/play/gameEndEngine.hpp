// The referee and end screen of a game scene: notices the end of the game, lets the last balls
// land, shows the win, lose or practice panel or moves a duel run on; holds the play flags and the pause.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class gameEndEngine : public Component {
 public:
  // The play flags, one value per process: they outlive the scene that set them. Play runs
  // while `paused` and `isGameOver` are both false.
  static inline bool isGameOver = false;
  static inline bool isTimeOver = false;
  static inline bool paused = false;

  // The pause.
  ObjectRef btnPlay;   // continue; hidden while play runs
  ObjectRef btnPause;  // shown while play runs
  float timeScale = 2;  // the time scale the pause saved

  void actionPause();
  void actionContinue();

  static void describe(TypeBuilder<gameEndEngine>& t);
};

}  // namespace varnok
