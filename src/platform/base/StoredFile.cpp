// Reading back and setting aside the game's own data files.
// A damaged file is renamed, never overwritten or deleted, so nothing the player had is destroyed.
#include "platform/base/StoredFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/AtomicFile.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

StoredDocument readStoredObject(const std::filesystem::path& file) {
  removeStaleTemporaries(file);
  StoredDocument out;
  std::error_code ec;
  auto status = std::filesystem::symlink_status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return out;
  out.present = true;
  if (std::filesystem::is_directory(status)) {
    out.damage = "is a directory";
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.damage = std::string("cannot be read (") + std::strerror(errno) + ")";
    return out;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    out.damage = "cannot be read";
    return out;
  }
  out.doc = nlohmann::json::parse(bytes.str(), nullptr, /*allow_exceptions=*/false);
  if (out.doc.is_discarded()) out.damage = "is not JSON";
  else if (!out.doc.is_object()) out.damage = "is not a JSON object";
  return out;
}

bool setAsideDamaged(const std::filesystem::path& file, const std::string& why,
                     std::string_view who, std::string_view then) {
  std::string base = file.string() + ".damaged-" + utcStamp();
  std::filesystem::path aside = base;
  std::error_code ec;
  // Two damaged loads within one second must not overwrite the first one set aside.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = base + "-" + std::to_string(n);
  std::string head = std::string(who) + ": " + file.string() + " " + why;
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    debugLog(head + "; setting it aside as " + aside.string() + " failed (" + std::strerror(errno) +
             "), " + std::string(then));
    return false;
  }
  debugLog(head + "; kept as " + aside.string() + ", " + std::string(then));
  return true;
}

}  // namespace varnok
