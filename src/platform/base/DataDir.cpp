// Data directory lookup and creation; failures become one clear exception because nothing the
// game saves would survive without this directory.
#include "platform/base/DataDir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace varnok {
namespace {

// Picks one candidate path and then puts it through every check. The first usable source wins, and
// the choice is final: if that path cannot be made absolute, created or written to, an exception
// is thrown and the next source is not tried.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::filesystem::path chooseDataDir(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (auto dir = env("VARNOK_DATA_DIR")) return *dir;
    // A relative value does not stop the search; it falls through to HOME.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "varnok";
    if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "varnok";
    throw std::runtime_error(
        "cannot choose a data directory: give --data-dir or set VARNOK_DATA_DIR, XDG_DATA_HOME or HOME");
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
    std::filesystem::path dir = chooseDataDir(flag);
    std::error_code ec;
    // Absolute, so that a later change of working directory cannot move the data.
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    if (ec) throw std::runtime_error("cannot use data directory " + dir.string() + ": " + ec.message());
    // Works on the text alone: /srv/a/../b becomes /srv/b without looking at the disk or following
    // symlinks.
    dir = absolute.lexically_normal();

    auto notDirectory = [&] {
        return std::runtime_error("data directory " + dir.string() + " exists but is not a directory");
    };
    auto status = std::filesystem::status(dir, ec);
    // A path that does not exist yet passes, because the next step creates it. An existing plain
    // file gets its own message here instead of a general creation error.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) throw notDirectory();
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create data directory " + dir.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(dir, ec)) throw notDirectory();
    // Adding files to a directory takes search permission as well as write permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("data directory " + dir.string() + " is not writable");
    return dir;
}

}  // namespace varnok
