// Each file is written whole and then renamed into place, so an interrupted run never leaves a
// half-written picture behind.
#include "AvatarAtlas.hpp"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "AvatarFeatures.hpp"
#include "AvatarSvg.hpp"

namespace varnok::avatars {

// At least two digits are printed, so 7 gives char-07.svg; 24 bytes hold the name for any 32-bit
// int.
std::string atlasFileName(int n) {
  char name[24];
  std::snprintf(name, sizeof name, "char-%02d.svg", n);
  return name;
}

namespace {

// The partial file sits beside its target, so the rename stays within one folder. An empty string
// means success.
std::string writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings a write error to light before the rename can replace a good picture.
    if (!out.flush()) return "cannot write " + partial.string();
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  return error ? "cannot replace " + file.string() + ": " + error.message() : std::string();
}

}  // namespace

std::string writeAtlas(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return "cannot create " + dir.string() + ": " + error.message();
  // Stops at the first failure; pictures already renamed into place stay.
  for (int n = 0; n < kAvatarCount; ++n) {
    std::string failure = writeFile(dir / atlasFileName(n), avatarSvg(featuresOf(n)));
    if (!failure.empty()) return failure;
  }
  return {};
}

}  // namespace varnok::avatars
