// Releasing the pieces of a breakable target: their bodies stop being held still, so they fall
// and react to hits.
#pragma once

#include <vector>

#include "platform/engine/Handle.hpp"

namespace varnok::targets {

// Pieces that are gone or carry no body are skipped.
void releasePieces(const std::vector<ObjectRef>& pieces);

}  // namespace varnok::targets
