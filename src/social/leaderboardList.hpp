// A sample filler for laying out leaderboard rows in the editor: fifty made-up rows from its
// template, with no server involved.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class leaderboardList : public Component {
 public:
  static constexpr int kRows = 50;

  ObjectRef item0;  // not used; kept for the second row style
  ObjectRef item1;

  void Start() override;

  static void describe(TypeBuilder<leaderboardList>& t);
};

}  // namespace varnok
