// Where the game keeps what it writes: the data directory (preference store, device id, stand-in
// service files), the state directory (debug log, analytics record) and the player's own settings
// file, chosen once at start from the command line or the environment.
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

// The logs' directory: the data directory when one was given (--data-dir or $VARNOK_DATA_DIR),
// else $XDG_STATE_HOME/varnok, else $HOME/.local/state/varnok; created and checked as above.
std::filesystem::path resolveStateDir(const std::optional<std::string>& dataDirFlag);

// The player's settings file, read over the installed one when it exists:
// $XDG_CONFIG_HOME/varnok/varnok.conf, else $HOME/.config/varnok/varnok.conf; none without HOME.
std::optional<std::filesystem::path> userConfigFile();

}  // namespace varnok
