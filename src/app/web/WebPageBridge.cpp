/*
 * Gives the browser page plain C functions through which it reaches the running game. Each
 * exported function goes through currentBridge, a pointer that the constructor sets and the
 * destructor clears, and returns a fixed answer or does nothing while it is null. The bridge keeps
 * the script runner and the last interface snapshot between calls, so successive lines meet the
 * same runner.
 */
#include "app/web/WebPageBridge.hpp"

#include <iostream>
#include <string>
#include <vector>

#include "app/ScriptRunner.hpp"
#include "platform/engine/StoreSaver.hpp"
#include "platform/gfx/UiDrawList.hpp"
#include "platform/ui/TextEntry.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace varnok {

struct WebPageBridge::State {
  World& world;
  ScriptRunner runner;
  std::vector<UiItem> lastLook;
};

namespace {
WebPageBridge* currentBridge = nullptr;
}  // namespace

WebPageBridge::WebPageBridge(World& world, PreferenceStore& prefs, std::ostream& out, double fps)
    : state_(new State{world, ScriptRunner(world, prefs, out, fps), {}}) {
  currentBridge = this;
}

WebPageBridge::~WebPageBridge() {
  // A newer bridge may already have taken the pointer, and the end of an older one must not cut
  // the page off from it.
  if (currentBridge == this) currentBridge = nullptr;
}

int WebPageBridge::scriptLine(const char* line) {
  int status = 0;
  try {
    // A null line is run as an empty one, since building a string from a null pointer is
    // undefined.
    status = state_->runner.execute(line ? line : "") ? 0 : 1;
  } catch (const std::exception& e) {  // ScriptError for a bad line, or what the line set off
    std::cerr << "error: " << e.what() << std::endl;
    status = 2;
  }
  std::cout.flush();
  return status;
}

bool WebPageBridge::interfaceChanged() {
  std::vector<UiItem> now = collectUi(state_->world, UiState{});
  bool changed = !sameLook(now, state_->lastLook);
  // The snapshot is replaced on every call, so a second caller would use up changes the first is
  // waiting for.
  state_->lastLook = std::move(now);
  return changed;
}

bool WebPageBridge::textFieldAt(double canvasX, double canvasY) {
  return inputFieldAt(state_->world,
                      Vec2{static_cast<float>(canvasX), static_cast<float>(canvasY)}) != nullptr;
}

void WebPageBridge::saveStores() {
  if (StoreSaver* saver = state_->world.findSystem<StoreSaver>()) saver->saveAll();
}

}  // namespace varnok

#ifdef __EMSCRIPTEN__
extern "C" {

EMSCRIPTEN_KEEPALIVE int varnok_script_line(const char* line) {
  return varnok::currentBridge ? varnok::currentBridge->scriptLine(line) : 2;
}
EMSCRIPTEN_KEEPALIVE int varnok_ui_changed() {
  return varnok::currentBridge && varnok::currentBridge->interfaceChanged() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void varnok_page_hidden() {
  if (varnok::currentBridge) varnok::currentBridge->saveStores();
}
EMSCRIPTEN_KEEPALIVE int varnok_text_field_at(double x, double y) {
  return varnok::currentBridge && varnok::currentBridge->textFieldAt(x, y) ? 1 : 0;
}

}  // extern "C"
#endif
