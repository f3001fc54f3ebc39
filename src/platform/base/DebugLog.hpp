// Plain-text debug lines for developers: to stderr and, once opened, appended to the game's log
// file with the UTC time in front ("2027-01-02T03:04:05.678Z line"). The file is capped: past
// kDebugLogCapBytes it is renamed NAME.1 (replacing an older one) and a new file begins. Safe to
// call from any thread; never throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

inline constexpr std::uint64_t kDebugLogCapBytes = 1024 * 1024;
// Length of the time stamp and space in front of each file line.
inline constexpr std::size_t kDebugLogStampLength = 25;

// Writes the line and a newline. Lines carry no level: they are for reading, not for parsing.
void debugLog(std::string_view line) noexcept;

// A failure the engine caught and carried on from: a callback, sequence or delayed call that
// threw, a handler, operation or scene that could not be found. Written like any other line, and
// also kept for whoever checks that a run went cleanly (the monkey player, tests).
void errorLog(std::string_view line) noexcept;
// The error lines written since the previous call, oldest first; only the latest hundred are kept.
std::vector<std::string> takeErrorLines() noexcept;

// Starts appending every following line to the file (closing any file opened before). A file that
// cannot be opened is reported in one line and logging carries on without it.
void openDebugLogFile(const std::filesystem::path& file) noexcept;
void closeDebugLogFile() noexcept;

// The size at which the open file is set aside, for tests (reset by the next open).
void setDebugLogCapForTests(std::uint64_t bytes) noexcept;

// Tests turn stderr off so that expected complaints do not clutter their output.
void setDebugLogToStderr(bool enabled) noexcept;

}  // namespace varnok
