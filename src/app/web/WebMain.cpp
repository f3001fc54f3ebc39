// The game in the browser: main() starts the platform and the front end and hands the frames to
// the browser (emscripten_set_main_loop on requestAnimationFrame), which calls frame() once a
// displayed frame; each runs one world frame for the real time that passed, as the desktop's
// real-time loop does. Nothing here waits: a page that blocks is a page that hangs.
//
// The page's files: assets/ and config/ under /varnok, the DejaVu font where the desktop finds it
// (all preloaded into the .data file). The command line comes from Module.arguments; without
// --data-dir the data directory is /varnok/data (the page may keep it in IndexedDB), and without
// --service-uri the game talks to the origin that served the page, on the server's own path.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "app/LaunchOptions.hpp"
#include "app/web/WebFrontEnd.hpp"
#include "app/web/WebPageBridge.hpp"
#include "flow/navigationEngine.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/DebugLog.hpp"

using namespace varnok;

namespace {

constexpr const char* kAssetsDir = "/varnok/assets";
constexpr const char* kConfigFile = "/varnok/config/varnok.conf";
constexpr const char* kDataDir = "/varnok/data";
constexpr double kLongestFrame = 0.1;  // a stall (a hidden tab) is not replayed

struct Game {
  std::unique_ptr<GameRuntime> runtime;
  std::unique_ptr<WebFrontEnd> frontEnd;
  std::unique_ptr<WebPageBridge> bridge;  // the page's script lines and keyboard touches
  double last = 0;
};
Game* g_game = nullptr;  // lives as long as the page

}  // namespace

// clang-format off
EM_JS(char*, varnok_page_origin, (), {
  var origin = (typeof location === "object" && /^https?:/.test(location.protocol)) ? location.origin : "";
  return stringToNewUTF8(origin);
});
EM_JS(void, varnok_started, (), {
  if (typeof Module.varnokStarted === "function") Module.varnokStarted();
});
// clang-format on

namespace {

// The server's path of the configured address on the page's origin: "http://127.0.0.1:8080/
// webservice52.asmx/" seen from a page of https://host becomes "https://host/webservice52.asmx/".
std::optional<std::string> sameOriginServiceUri() {
  char* raw = varnok_page_origin();
  std::string origin = raw ? raw : "";
  free(raw);
  if (origin.empty()) return std::nullopt;
  std::string configured = Config::fromFile(kConfigFile).get("service_uri", "");
  size_t scheme = configured.find("://");
  size_t path = scheme == std::string::npos ? std::string::npos : configured.find('/', scheme + 3);
  return origin + (path == std::string::npos ? "/" : configured.substr(path));
}

// The main menu's scene file, read and checked now rather than in the frame that builds the
// menu: in WebAssembly that takes a few frames' time (the file is large), and the start-up
// scene's first frame, which follows, waits for it anyway. A file that cannot be read is left
// for the menu's load to report.
void checkMenuSceneAhead(GameRuntime& runtime) {
  try {
    runtime.scenes().prepare(runtime.world(), navigationEngine::kHome);
  } catch (const std::exception& e) {
    debugLog(std::string("the menu's scene is checked when it loads: ") + e.what());
  }
}

void frame() {
  Game& game = *g_game;
  double now = emscripten_get_now() / 1000;
  double elapsed = std::min(now - game.last, kLongestFrame);
  game.last = now;
  try {
    game.runtime->world().runFrame(std::max(elapsed, 0.0));
  } catch (const std::exception& e) {
    std::cerr << "error: the game stopped: " << e.what() << '\n';
    errorLog(std::string("the game stopped: ") + e.what());
    emscripten_cancel_main_loop();
  }
}

}  // namespace

extern "C" {

// Typing from the page's text input (see WebFrontEnd.hpp).
EMSCRIPTEN_KEEPALIVE void varnok_text_typed(const char* utf8) {
  if (g_game && utf8) g_game->frontEnd->typeText(utf8);
}
EMSCRIPTEN_KEEPALIVE void varnok_text_key(int code) {
  if (g_game) g_game->frontEnd->textKey(code);
}

}  // extern "C"

int main(int argc, char** argv) {
  LaunchOptions options;
  try {
    options = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 2;
  }
  if (!options.assetsDir) options.assetsDir = kAssetsDir;
  if (!options.dataDir) options.dataDir = kDataDir;
  if (!options.serviceUri) options.serviceUri = sameOriginServiceUri();
  try {
    auto game = std::make_unique<Game>();
    game->runtime = std::make_unique<GameRuntime>(options);
    game->frontEnd = std::make_unique<WebFrontEnd>(
        game->runtime->assetsDir(), game->runtime->config().get("graphics_quality", "auto"));
    game->runtime->world().addSystem(game->frontEnd.get());
    game->runtime->start();
    checkMenuSceneAhead(*game->runtime);
    game->bridge = std::make_unique<WebPageBridge>(game->runtime->world(), game->runtime->prefs(),
                                                   std::cout, 60);
    game->last = emscripten_get_now() / 1000;
    g_game = game.release();
  } catch (const std::exception& e) {
    std::cerr << "error: the game cannot start: " << e.what() << '\n';
    return 1;
  }
  varnok_started();
  // requestAnimationFrame's rate; main returns to the browser at once and the game lives on.
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
