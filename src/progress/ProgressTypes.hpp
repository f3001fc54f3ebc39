// Registration of the offline progress screens (practice, trophy room, cup choice, winner)
// with the type registry. Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerProgressTypes();

}  // namespace varnok
