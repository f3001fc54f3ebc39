// Plain-text debug lines for developers: to stderr and, once opened, appended to the data
// directory's log file. Safe to call from any thread; never throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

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

// Tests turn stderr off so that expected complaints do not clutter their output.
void setDebugLogToStderr(bool enabled) noexcept;

}  // namespace varnok
