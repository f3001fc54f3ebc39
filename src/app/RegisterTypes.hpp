// One place that registers every component type of the game with the registry.
// Scene files can name only what is registered here.
#pragma once

namespace varnok {

void registerAllTypes();

}  // namespace varnok
