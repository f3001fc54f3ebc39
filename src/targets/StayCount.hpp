// The counting rule of the stay zones: an object's hit is counted while it lies in the zone and
// taken back when it leaves, each name counted at most once at a time.
#pragma once

#include <string>

#include "sound/soundsEngine.hpp"
#include "targets/NameList.hpp"

namespace varnok::targets {

// Plays `valid`, adds the hit and notes the name, unless the name is counted already (or the
// list does not exist yet). True when it counted now.
bool countStaying(NameList& counted, const std::string& name);
// Plays `soundInValid`, takes the hit back and forgets the name, when the name is counted.
// True when a hit was taken back.
bool takeBackLeaving(NameList& counted, const std::string& name, soundsEngine::Sound soundInValid);

// Delays of the zones that remove what comes to rest in them.
inline constexpr double kRestingDestroyDelay = 2.0;
inline constexpr double kRestingTargetDelay = 2.0;
inline constexpr double kRestingBasketDelay = 1.0;

}  // namespace varnok::targets
