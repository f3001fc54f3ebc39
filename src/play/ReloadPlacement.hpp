// What the four reload engines share: placing a numbered copy of their template, clearing the
// set they placed, the hit threshold that asks for a fresh set, and leaving the game for good.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.hpp"

namespace varnok {

class Component;
class GameObject;
class World;

namespace reload {

constexpr double kFirstWait = 2;       // game seconds before a set is replaced
constexpr double kPlacementGap = 0.1;  // game seconds between clearing and each placement

// A copy of `pattern` at the world origin without rotation, named `prefix` + `objCount`, kept in
// `objects`; `objCount` goes up by one. Nothing (nullptr) without a pattern.
GameObject* placeCopy(World& world, const ObjectRef& pattern, const std::string& prefix,
                      int& objCount, std::vector<ObjectRef>& objects);

// Destroys the objects still there, wherever they lie now, and empties the list.
void destroyAll(World& world, std::vector<ObjectRef>& objects);

// True when `score` went above `threshold`, which then moves on by `step` (at least 1, so a
// set without points cannot ask again every frame).
bool passedThreshold(int& threshold, int step, int score);

// The engine stops for the rest of the game; what it placed stays in play.
void retire(Component& engine);

}  // namespace reload
}  // namespace varnok
