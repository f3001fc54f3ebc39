// The stay zones' shared counting, in the order the hits and sounds must come.
// Nothing here looks at motion: the zones decide when an object is at rest.
#include "targets/StayCount.hpp"

#include "targets/TargetRules.hpp"

namespace varnok::targets {

bool countStaying(NameList& counted, const std::string& name) {
  if (!counted.exists() || counted.holds(name)) return false;
  play(soundsEngine::Sound::valid);
  addHit();
  counted.add(name);
  return true;
}

bool takeBackLeaving(NameList& counted, const std::string& name, soundsEngine::Sound soundInValid) {
  if (!counted.holds(name)) return false;
  play(soundInValid);
  takeHitBack();
  counted.remove(name);
  return true;
}

}  // namespace varnok::targets
