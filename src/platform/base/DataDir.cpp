// Data and state directory lookup and creation; failures become one clear exception because
// nothing the game saves would survive without them.
#include "platform/base/DataDir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace varnok {
namespace {

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path chooseDataDir(const std::optional<std::string>& flag) {
  if (flag && !flag->empty()) return *flag;
  if (auto dir = env("VARNOK_DATA_DIR")) return *dir;
  if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "varnok";
  if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "varnok";
  throw std::runtime_error("cannot choose a data directory: give --data-dir or set "
                           "VARNOK_DATA_DIR, XDG_DATA_HOME or HOME");
}

// A directory the data directory was chosen for explicitly holds the logs too, so that a
// scripted or test run keeps everything it writes in one place.
std::filesystem::path chooseStateDir(const std::optional<std::string>& dataDirFlag) {
  if (dataDirFlag && !dataDirFlag->empty()) return *dataDirFlag;
  if (auto dir = env("VARNOK_DATA_DIR")) return *dir;
  if (auto xdg = env("XDG_STATE_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "varnok";
  if (auto home = env("HOME")) return std::filesystem::path(*home) / ".local" / "state" / "varnok";
  throw std::runtime_error("cannot choose a state directory: give --data-dir or set "
                           "VARNOK_DATA_DIR, XDG_STATE_HOME or HOME");
}

// Made absolute (a later change of working directory cannot move it), created with its parents,
// and checked to be a writable directory.
std::filesystem::path prepareDirectory(std::filesystem::path dir, const char* what) {
  std::error_code ec;
  // Absolute, so that a later change of working directory cannot move the data.
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec)
    throw std::runtime_error(std::string("cannot use ") + what + " " + dir.string() + ": " +
                             ec.message());
  dir = absolute.lexically_normal();

  auto notDirectory = [&] {
    return std::runtime_error(std::string(what) + " " + dir.string() +
                              " exists but is not a directory");
  };
  auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    throw notDirectory();
  std::filesystem::create_directories(dir, ec);
  if (ec)
    throw std::runtime_error(std::string("cannot create ") + what + " " + dir.string() + ": " +
                             ec.message());
  if (!std::filesystem::is_directory(dir, ec)) throw notDirectory();
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    throw std::runtime_error(std::string(what) + " " + dir.string() + " is not writable");
  return dir;
}

}  // namespace

std::filesystem::path resolveDataDir(const std::optional<std::string>& flag) {
  return prepareDirectory(chooseDataDir(flag), "data directory");
}

std::filesystem::path resolveStateDir(const std::optional<std::string>& dataDirFlag) {
  return prepareDirectory(chooseStateDir(dataDirFlag), "state directory");
}

std::optional<std::filesystem::path> userConfigFile() {
  std::filesystem::path dir;
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    dir = std::filesystem::path(*xdg) / "varnok";
  else if (auto home = env("HOME")) dir = std::filesystem::path(*home) / ".config" / "varnok";
  else return std::nullopt;
  return dir / "varnok.conf";
}

}  // namespace varnok
