#include "platform/base/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>

namespace {
// The page's storage (web/storage.pre.js) is absent when the module runs outside the page (node).
EM_JS(void, varnokKeepStoredFile, (const char* path), {
  if (Module["varnokStoreWritten"]) Module["varnokStoreWritten"](UTF8ToString(path));
});
}  // namespace
#endif

namespace varnok {

void keepStoredFile([[maybe_unused]] const std::filesystem::path& file) noexcept {
#ifdef __EMSCRIPTEN__
  varnokKeepStoredFile(file.c_str());
#endif
}

}  // namespace varnok
