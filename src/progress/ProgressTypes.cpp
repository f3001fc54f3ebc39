// Names under which scene files, button bindings and the headless runner reach the offline
// progress screens. A repeat returns the first registration, so tests may call this freely.
#include "progress/ProgressTypes.hpp"

#include "progress/competitionEngine.hpp"
#include "progress/practiceEngine.hpp"
#include "progress/trophyEngine.hpp"
#include "progress/winnnerEngine.hpp"

namespace varnok {

void registerProgressTypes() {
  auto& r = TypeRegistry::global();
  r.add<practiceEngine>("practiceEngine");
  r.add<trophyEngine>("trophyEngine");
  r.add<competitionEngine>("competitionEngine");
  r.add<winnnerEngine>("winnnerEngine");
}

}  // namespace varnok
