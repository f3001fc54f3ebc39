// The team ratio bar of the team event's leaderboard: both teams' totals, team 2's share as a
// filled bar and the winner label in the winning team's colour.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class eventFlagRatio : public Component {
 public:
  ObjectRef gFlag;
  Handle<Image> imageFlag2;
  Handle<Label> textFlag1;
  Handle<Label> textFlag2;
  Handle<Label> textWinner;
  Color tempWinnerColor{1, 1, 1, 1};

  void Start() override;

  void setUI(int gameType);

  static void describe(TypeBuilder<eventFlagRatio>& t);

 private:
  void setWinnerColor(int winner);
  bool started_ = false;
};

}  // namespace varnok
