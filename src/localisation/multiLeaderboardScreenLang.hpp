// Text binding of the online leaderboard: its fixed labels, filled from the catalogue
// when the scene is created.
#pragma once

#include "localisation/screenLang.hpp"

namespace varnok {

class multiLeaderboardScreenLang : public screenLang {
 public:
  static void describe(TypeBuilder<multiLeaderboardScreenLang>&) {}

 protected:
  LabelList labelList() const override;
};

}  // namespace varnok
