// The one way between screens: a static action per destination, run starts, the next game of a
// run, and the two store links. It holds no state; every load happens at the end of the frame.
#pragma once

#include <string>

#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class navigationEngine {
 public:
  // Build indices of the screens; the game scenes are 3..32 and 37..96.
  static constexpr int kStartup = 0;
  static constexpr int kHome = 1;
  static constexpr int kWinner = 2;
  static constexpr int kMultiHome = 33;
  static constexpr int kMultiEnd = 34;
  static constexpr int kLeaderboard = 35;
  static constexpr int kMyGames = 36;
  static constexpr int kMyEvent = 97;
  static constexpr int kEventEnd = 98;

  static void describe(TypeBuilder<navigationEngine>& t);

  static void actionStartNewGame();
  static void actionStartPracticeGame(int rank);
  static void actionStartMultiGame(int id, std::string username, int userChar, int cup,
                                   std::string scenes);
  static void actionNextGame();
  static void actionPlayAgain();
  static void actionGoHome();
  static void actionGoWinner();
  static void actionGoMultiHome();
  static void actionGoMultiEnd();
  static void actionGoLeaderboard();
  static void actionGoMyGames();
  static void actionGoMyEvent();
  static void actionGoEventEnd();
  static void actionReloadScene();
  static void actionRate(bool direct);
  static void actionMoreGames();
};

}  // namespace varnok
