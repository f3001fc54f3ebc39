// The player's place in the game: the catalogue of the 90 games, the run being played and its
// mode flags, the device preferences of the flow, and the practice star rule. One per process.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "flow/varnokGame.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class utilityEngine : public Component {
 public:
  static constexpr int kGameCount = 90;
  // Every game of a duel or event run gets these, whatever the catalogue says.
  static constexpr int kMultiShootCount = 20;
  static constexpr int kMultiTarget = 999;
  static constexpr int kPracticeShootCount = 20;

  // The process-wide run flags; scene loads never reset them.
#define UTILITYENGINE_STATICS(X)       \
  X(Handle<utilityEngine>, instance, ) \
  X(bool, enjoyMode, false)            \
  X(bool, isMultiplayerMode, false)    \
  X(bool, needShowIntro, true)         \
  X(int, cup, 1)
  VARNOK_STATIC_STATE(UTILITYENGINE_STATICS)

  std::vector<varnokGame> gameList;
  // The catalogue, by catalogue index: cup c plays indices (c-1)*10 .. (c-1)*10+9 in order.
  std::array<int, kGameCount> scene{};
  std::array<int, kGameCount> target{};
  std::array<int, kGameCount> shootCount{};
  std::array<int, kGameCount> practiceTarget{};
  int currentGame = 0;

  utilityEngine();
  static void describe(TypeBuilder<utilityEngine>& t);
  void Awake() override;

  // Run builders. Each one that returns true has replaced the run and put the cursor on its
  // first game; false means the request could not be a run and nothing was changed.
  bool startGame();
  bool startPracticeGame(int y);
  // `m` is the server's list of catalogue indices joined by "-".
  bool startMultiGame(int id, std::string username, int userChar, int kind, std::string m);

  // A copy of the current game; an all-zero record when there is no run.
  varnokGame getCurrentGame();
  int nextGame();
  bool isLastGame();

  int decideStars(int i, int score);

  bool getSound();
  void setSound(int i);
  bool showRate();
  void setShowedRate(int state);
  bool needShowRate();
  void increaseGameOpenCount(int value);
  void splashStartGame();
  void SetMultiState(bool state);
  void GetMultiState();
  bool showGameCenter();
  void setGameCenter(bool state);
};

}  // namespace varnok
