/*
 * Passes links that meet the desktop opener's URL rule to the browser's window.open and logs the
 * rest.
 */
#include "platform/device/web/WebLinkOpener.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/base/DebugLog.hpp"

// clang-format off
EM_JS(void, varnok_open_link, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

namespace varnok {

void WebLinkOpener::open(const std::string& url) {
  if (!DesktopLinkOpener::acceptableUrl(url)) {
    debugLog("links: refusing to open \"" + url + "\": only http and https links are opened");
    return;
  }
  // UTF8ToString copies the text during this call, so the pointer need not outlive it.
  varnok_open_link(url.c_str());
}

}  // namespace varnok
