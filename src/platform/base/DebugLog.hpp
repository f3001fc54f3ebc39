// Plain-text debug lines for developers: to stderr and, once opened, appended to the data
// directory's log file. Safe to call from any thread; never throws.
#pragma once

#include <filesystem>
#include <string_view>

namespace varnok {

// Writes the line and a newline. Lines carry no level: they are for reading, not for parsing.
void debugLog(std::string_view line) noexcept;

// Starts appending every following line to the file (closing any file opened before). A file that
// cannot be opened is reported in one line and logging carries on without it.
void openDebugLogFile(const std::filesystem::path& file) noexcept;
void closeDebugLogFile() noexcept;

// Tests turn stderr off so that expected complaints do not clutter their output.
void setDebugLogToStderr(bool enabled) noexcept;

}  // namespace varnok
