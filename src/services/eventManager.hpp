// The game's usage events, one operation each: it builds the event's name and its one text
// parameter "data" and hands them to the analytics sink without waiting for it.
#pragma once

#include <string>

#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class eventManager {
 public:
  eventManager() = delete;

  static void eventOpenGame(std::string version);
  // "data" keeps the game's own text: no separator after the rank number.
  static void eventGameFinish(int rank, int scene, bool enjoyMode, bool isWin);
  // The cup number is part of the name ("eventWinGame3"), not a parameter.
  static void eventWinGame(int win);
  static void eventRateShow();
  static void eventRateYes();
  static void eventRateNo();

  static void describe(TypeBuilder<eventManager>& t);
};

}  // namespace varnok
