// A headless game for the fuzz targets that drive the engine: its data in a throwaway folder, its
// server address on a closed port (a request fails at once instead of reaching a real server),
// and no debug lines on stderr or in a file, so long runs stay quiet and use no disk.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ScratchFolder.hpp"
#include "app/GameRuntime.hpp"
#include "app/LaunchOptions.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok::fuzz {

// `assetsDir` empty: the game's own assets.
inline std::unique_ptr<GameRuntime> headlessGame(const std::filesystem::path& scratch,
                                                 const std::filesystem::path& assetsDir = {}) {
  LaunchOptions options;
  options.headless = true;
  options.dataDir = (scratch / "data").string();
  options.assetsDir =
      (assetsDir.empty() ? std::filesystem::path(VARNOK_SOURCE_DIR) / "assets" : assetsDir)
          .string();
  options.serviceUri = "http://127.0.0.1:9/webservice52.asmx/";
  setDebugLogToStderr(false);
  auto game = std::make_unique<GameRuntime>(options);
  closeDebugLogFile();
  return game;
}

}  // namespace varnok::fuzz
