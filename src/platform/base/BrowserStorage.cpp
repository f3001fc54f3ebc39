#include "platform/base/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// The page's storage (web/storage.pre.js) is absent when the module runs outside the page.
// clang-format off
EM_JS(void, varnok_keep_stored_file, (const char* path), {
  if (Module["varnokStoreWritten"]) Module["varnokStoreWritten"](UTF8ToString(path));
});
// clang-format on
#endif

namespace varnok {

void keepStoredFile([[maybe_unused]] const std::filesystem::path& file) noexcept {
#ifdef __EMSCRIPTEN__
  varnok_keep_stored_file(file.c_str());
#endif
}

}  // namespace varnok
