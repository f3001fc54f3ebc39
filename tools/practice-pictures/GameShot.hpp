// Starts the game in an off-screen window on the practice game of one catalogue index and has it
// write a screenshot once the scene has settled.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace varnok::pictures {

struct ShotRequest {
  std::string executable;         // the game binary
  std::filesystem::path assets;   // the assets folder the game reads
  std::filesystem::path workDir;  // an empty folder of this shot's own (data, script, picture)
  int catalogueIndex = 0;         // 0 to 89
  double settleSeconds = 3.5;     // game time between starting the game and the picture
};

// The screenshot the game writes for a request.
std::filesystem::path shotFile(const ShotRequest& request);

// Starts the game; returns its process id, or -1 (with why) when it cannot start.
pid_t startShot(const ShotRequest& request, std::string& why);

}  // namespace varnok::pictures
