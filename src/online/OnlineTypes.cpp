// Names under which scene files, button bindings and the headless runner reach the request
// frame and the popup. A repeat returns the first registration, so tests may call this freely.
#include "online/OnlineTypes.hpp"

#include "online/WSUtility.hpp"
#include "online/popupEngine.hpp"

namespace varnok {

void registerOnlineTypes() {
  auto& r = TypeRegistry::global();
  r.addStatic<WSUtility>("WSUtility");
  r.add<popupEngine>("popupEngine");
}

}  // namespace varnok
