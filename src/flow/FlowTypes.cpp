// Names under which scene files, button bindings and the headless runner reach the game flow.
// A repeat returns the first registration, so tests may call this freely.
#include "flow/FlowTypes.hpp"

#include "flow/gameSplash.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"

namespace varnok {

void registerFlowTypes() {
  auto& r = TypeRegistry::global();
  r.add<utilityEngine>("utilityEngine");
  r.add<gameSplash>("gameSplash");
  r.addStatic<navigationEngine>("navigationEngine");
}

}  // namespace varnok
