// Names under which scene files, button bindings and the headless runner reach the home menu.
// A repeat returns the first registration, so tests may call it freely.
#include "flow/MenuTypes.hpp"

#include "flow/mainEngine.hpp"

namespace varnok {

void registerMenuTypes() {
  auto& r = TypeRegistry::global();
  r.add<mainEngine>("mainEngine");
}

}  // namespace varnok
