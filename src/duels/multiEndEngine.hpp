// The duel result screen's header and buttons (cup, playing time, both avatars, the opponent's
// name), and the duel run state it owns: what a duel or event series carries from game to game.
#pragma once

#include <string>
#include <vector>

#include "duels/resCharSprites.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class multiEndEngine : public Component {
 public:
  // One value per process, zero at start; only startMultiGame resets them.
#define MULTIENDENGINE_STATICS(X)                                                                  \
  X(int, id, 0) /* the duel's id on the server; 0 marks an event run */                            \
  X(int, multiCup, 0)                                                                              \
  X(int, score, 0)                                                                                 \
  X(int, shootedCount, 0)                                                                          \
  X(int, multiTime, 0) /* game-clock ticks summed over the run, shown as seconds */                \
  X(std::string, username, )                                                                       \
  X(int, userChar, 0)
  VARNOK_STATIC_STATE(MULTIENDENGINE_STATICS)

  ObjectRef panelLoading;
  Handle<Image> imageTitle;
  std::vector<std::string> sprites;  // cup pictures by cup kind; the last one for every kind from 4
  Handle<Label> textTime;
  Handle<Label> textEndScoreTitle2;
  Handle<Image> imageUserChar1;
  Handle<Image> imageUserChar2;
  Handle<resCharSprites> charSprites;

  void Start() override;

  void setUI();
  std::string getCupSprite() const;
  void actionGoHome();
  void actionGoMyGames();

  // "minutes:seconds" with two-digit seconds; whole hours are left out (3725 gives 2:05).
  static std::string timeText(int seconds);

  static void describe(TypeBuilder<multiEndEngine>& t);
};

}  // namespace varnok
