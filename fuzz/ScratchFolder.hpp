// The throwaway folder of one fuzzing process: made afresh at the start, removed when the run ends,
// so that long runs and CI leave nothing behind in /tmp or /dev/shm.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace varnok::fuzz {

// One folder per process, under `base` (the temporary folder when empty).
inline std::filesystem::path scratchFolder(const std::string& name,
                                           const std::filesystem::path& base = {}) {
  static std::filesystem::path dir;
  dir = (base.empty() ? std::filesystem::temp_directory_path() : base) /
        ("varnok-fuzz-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
  return dir;
}

}  // namespace varnok::fuzz
