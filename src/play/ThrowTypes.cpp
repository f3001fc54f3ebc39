// Names under which scene files and the headless runner reach the thrower and the four reload
// engines. A repeat returns the first registration, so tests may call this freely.
#include "play/ThrowTypes.hpp"

#include "play/playEngine.hpp"
#include "play/reloadEngine.hpp"
#include "play/reloadEngineOne.hpp"
#include "play/reloadEngineOneInside.hpp"
#include "play/reloadEngineOneRotate.hpp"

namespace varnok {

void registerThrowTypes() {
  auto& r = TypeRegistry::global();
  r.add<playEngine>("playEngine");
  r.add<reloadEngine>("reloadEngine");
  r.add<reloadEngineOne>("reloadEngineOne");
  r.add<reloadEngineOneInside>("reloadEngineOneInside");
  r.add<reloadEngineOneRotate>("reloadEngineOneRotate");
}

}  // namespace varnok
