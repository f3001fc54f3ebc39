// The badge variant inherits every field and operation of the plain one. A repeat returns the
// first registration, so tests may call this freely.
#include "notifications/NotificationTypes.hpp"

#include "notifications/WSNotification.hpp"
#include "notifications/WSNotificationEvent.hpp"

namespace varnok {

void registerNotificationTypes() {
  auto& r = TypeRegistry::global();
  r.add<WSNotificationEvent>("WSNotificationEvent");
  r.add<WSNotification, WSNotificationEvent>("WSNotification");
}

}  // namespace varnok
