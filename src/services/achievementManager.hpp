// Which won arcade game unlocks which "winner" achievement: catalogue index i unlocks
// achievement_game_<i + 1>_winner when the game has that achievement.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class achievementManager : public Component {
 public:
  // `rank` is the catalogue index 0 to 89 of the game just won; other indices report nothing.
  static void ReportAchievement(int rank);
  // The achievement identifier of a catalogue index, or nullptr when it has none.
  static const std::string* achievementFor(int rank);

  static void describe(TypeBuilder<achievementManager>& t) {
    t.action("ReportAchievement", &achievementManager::ReportAchievement);
  }
};

}  // namespace varnok
