// Tells a service manager (systemd with Type=notify) when the server is ready to answer and when
// it stops. Outside such a manager these do nothing.
#pragma once

#include <string>

namespace varnok::server {

void notifyServiceReady(const std::string& status);
void notifyServiceStopping();

}  // namespace varnok::server
