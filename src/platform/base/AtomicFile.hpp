// Crash-safe file replacement for the small files the game keeps in its data directory (preference
// store, device id): readers only ever see the whole old file or the whole new one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/BackgroundWriter.hpp"

namespace varnok {

// Writes the bytes to a fresh temporary file beside the target, fsyncs it, renames it over the
// target and fsyncs the directory. On failure the target is untouched, the temporary file is gone,
// false is returned and, when error is given, it receives a one-line reason. Never throws.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr) noexcept;

// The same write done by the writer on its thread; `done` hears the reason of a failure, or an
// empty text. Posted under the target's name, so a newer write of the target that comes while
// this one still waits replaces it.
void writeFileAtomicallyWith(BackgroundWriter& writer, const std::filesystem::path& target,
                             std::string bytes, BackgroundWriter::Done done);

// How many atomic writes this process has begun, failed ones included: what the tests and the
// benchmarks count the stores' writes with.
unsigned long atomicWritesBegun() noexcept;

// Removes temporary files of the target left behind by writers that were killed mid-write. A
// temporary file whose writer process is still running is kept.
void removeStaleTemporaries(const std::filesystem::path& target) noexcept;

// True when the file name is one of the target's temporary files ("<name>.tmp-<pid>-<n>").
bool isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate);

}  // namespace varnok
