// The server's log: one plain line per event on stderr, with the time and, for warnings and
// errors, the level. When stderr is the systemd journal, lines start with the journal's level
// prefix ("<3>") instead of the time. Lines never carry the request key or the salt, and outside
// text in them is cleaned of control characters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace varnok::server {

// The syslog levels the journal knows, those the server uses.
enum class LogLevel { error = 3, warning = 4, info = 6 };

void serverLog(LogLevel level, std::string_view line);
inline void serverLog(std::string_view line) { serverLog(LogLevel::info, line); }

// Sends log lines somewhere else than stderr (tests read them); an empty sink restores stderr.
void setServerLogSink(std::function<void(std::string_view)> sink);

// Now, to the second, in UTC ISO form ("2027-01-02T03:04:05Z"), as log lines start.
std::string utcTimestamp();

// A short stand-in for a device id in the log: the id works as the player's password.
std::string logId(std::string_view uuid);

}  // namespace varnok::server
