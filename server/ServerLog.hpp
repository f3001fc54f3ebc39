// The server's log: one plain line per event on stderr, with the time. Lines never carry the
// request key or the salt, and outside text in them is cleaned of control characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnok::server {

void serverLog(std::string_view line);

// Sends log lines somewhere else than stderr (tests read them); an empty sink restores stderr.
void setServerLogSink(std::function<void(std::string_view)> sink);

// A short stand-in for a device id in the log: the id works as the player's password.
std::string logId(std::string_view uuid);

}  // namespace varnok::server
