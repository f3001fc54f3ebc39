/*
 * Sends sd_notify newline-separated assignments; the 0 keeps NOTIFY_SOCKET set, so the stopping
 * message can still go out after the ready one.
 */
#include "ServiceNotify.hpp"

#include <systemd/sd-daemon.h>

namespace varnok::server {

void notifyServiceReady(const std::string& status) {
  std::string message = "READY=1\nSTATUS=" + status;
  sd_notify(0, message.c_str());
}

void notifyServiceStopping() { sd_notify(0, "STOPPING=1"); }

}  // namespace varnok::server
