// Row n reads "n.", "username" and 102 − 2n, so the sample board counts down from 100 to 2.
// Without its template the filler does nothing.
#include "social/leaderboardList.hpp"

#include <string>

#include "platform/engine/World.hpp"
#include "social/RowParts.hpp"

namespace varnok {

void leaderboardList::Start() {
  GameObject* pattern = item1.get();
  if (!pattern) return;
  for (int n = 1; n <= kRows; ++n) {
    GameObject* row = world().instantiate(*pattern, &transform());
    row->setActive(true);
    row->transform().setLocalPosition(
        rows::rowPosition(gameObject(), *row, static_cast<size_t>(n - 1)));
    rows::setLabel(*row, 0, std::to_string(n) + ".");
    rows::setLabel(*row, 1, "username");
    rows::setLabel(*row, 2, std::to_string(102 - 2 * n));
  }
}

void leaderboardList::describe(TypeBuilder<leaderboardList>& t) {
  t.field("item0", &leaderboardList::item0).field("item1", &leaderboardList::item1);
}

}  // namespace varnok
