// Registers the two notification banners under the names scene files and the headless runner
// use: with the my-games badge (online home) and without it (the other online screens).
#pragma once

namespace varnok {

void registerNotificationTypes();

}  // namespace varnok
