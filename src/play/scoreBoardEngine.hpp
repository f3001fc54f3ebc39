// The scoreboard of a game scene: the running game's counters, shared by every component of the
// scene through static fields, shown on one of four board layouts, and the outcome questions.
#pragma once

#include <vector>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class scoreBoardEngine : public Component {
 public:
  // One set per process; each game scene resets them on its first frame. Targets change
  // `score` by one per hit or hit taken back, the thrower raises `shootedCount` per throw.
#define SCOREBOARDENGINE_STATICS(X) \
  X(int, score, 0)                  \
  X(int, shootedCount, 0)           \
  X(int, maxShootCount, 0)          \
  X(int, target, 1)                 \
  X(int, rank, 0)                   \
  X(int, gameSceneNumber, 0)        \
  X(bool, allThrow, false)
  VARNOK_STATIC_STATE(SCOREBOARDENGINE_STATICS)

  Handle<Label> textShotCount;  // throws left
  Handle<Label> textScore;      // the number of boards 0 and 1
  Handle<Label> textLvl;        // game number, rank + 1
  int boardType = 0;            // 0..3; computed from the target in arcade games
  ObjectRef scoreBoard1, scoreBoard2, scoreBoard3;
  ObjectRef iScoreBoard1;
  std::vector<ObjectRef> iScoreBoard2;  // two hit marks
  std::vector<ObjectRef> iScoreBoard3;  // three hit marks

  void Start() override;
  void FixedUpdate() override;

  static void setDefaultScoreBoard();
  void setBoard();
  void updateScore();
  void boardTypeScore0();
  void boardTypeScore1();
  void boardTypeScore2();
  void boardTypeScore3();

  // The throws are used up.
  static bool isFinished();
  // The target is reached.
  static bool isGameWin();
  // Either of the two; remembers in `allThrow` when the throws ran out.
  static bool isGameFinished();

  static void describe(TypeBuilder<scoreBoardEngine>& t);

 private:
  // Hits still needed.
  static int remaining() { return target - score; }
};

}  // namespace varnok
