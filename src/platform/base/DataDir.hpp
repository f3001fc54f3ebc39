// Where the game keeps what it writes (preference store, device id, debug log, stand-in service
// files): chosen once at start from the command line or the environment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varnok {

// The --data-dir flag, else $VARNOK_DATA_DIR, else $XDG_DATA_HOME/varnok, else
// $HOME/.local/share/varnok (empty values count as unset; a relative XDG_DATA_HOME is ignored, as
// the XDG rules say). The directory and its parents are created. Returns an absolute path.
// Throws std::runtime_error with a message fit for the player when no location can be found or the
// directory cannot be created, is not a directory or is not writable.
std::filesystem::path resolveDataDir(const std::optional<std::string>& flag);

}  // namespace varnok
