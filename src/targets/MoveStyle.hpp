// The axis a moving target travels along: x for horizontal, z for "vertical" (into the
// screen, as seen from the thrower) and y for up.
#pragma once

#include <array>
#include <utility>

#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/Math.hpp"

namespace varnok {

enum class MoveStyle : int { horizontal = 0, vertical = 1, up = 2 };

template <>
struct EnumNames<MoveStyle> {
  static const std::array<std::pair<MoveStyle, const char*>, 3>& list() {
    static const std::array<std::pair<MoveStyle, const char*>, 3> names{{
        {MoveStyle::horizontal, "horizontal"},
        {MoveStyle::vertical, "vertical"},
        {MoveStyle::up, "up"},
    }};
    return names;
  }
};

namespace targets {

// The unit vector of the axis.
inline Vec3 axisOf(MoveStyle move) {
  switch (move) {
    case MoveStyle::vertical: return {0, 0, 1};
    case MoveStyle::up: return {0, 1, 0};
    case MoveStyle::horizontal: break;
  }
  return {1, 0, 0};
}

}  // namespace targets
}  // namespace varnok
