// Registers the request frame and the popup under the names scene files, button bindings and
// the headless runner use.
#pragma once

namespace varnok {

void registerOnlineTypes();

}  // namespace varnok
