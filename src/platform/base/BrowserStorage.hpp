// The data directory in the browser: the game's files live in memory there, and the page copies
// the directory into IndexedDB (web/storage.pre.js) after each store, in one transaction, so the
// browser keeps either the whole new state or the whole old one, also when the tab is closed
// mid-write. On the desktop the file system keeps them and this does nothing.
#pragma once

#include <filesystem>

namespace varnok {

// Called after a store has replaced `file` whole: hands the data directory to the page's copy,
// which runs on the browser's event loop, never waiting here.
void keepStoredFile(const std::filesystem::path& file) noexcept;

}  // namespace varnok
