// varnok-avatars: draws the 49 faces of the avatar atlas as SVG files. The output is committed;
// a test regenerates it and compares, so run this again after changing how faces are drawn.
#include <filesystem>
#include <iostream>
#include <string>

#include "AvatarAtlas.hpp"
#include "AvatarFeatures.hpp"

namespace {

const char* kUsage =
    "usage: varnok-avatars [--out DIR]\n"
    "  Writes char-00.svg to char-48.svg into DIR (default: the source tree's\n"
    "  assets/art/Char/atlasChar).\n";

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/art/Char/atlasChar";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << (arg == "--help" ? "" : "varnok-avatars: unknown argument " + arg + "\n") << kUsage;
      return arg == "--help" ? 0 : 2;
    }
  }
  std::string failure = varnok::avatars::writeAtlas(out);
  if (!failure.empty()) {
    std::cerr << "varnok-avatars: " << failure << "\n";
    return 1;
  }
  std::cout << "wrote " << varnok::avatars::kAvatarCount << " avatars to " << out.string() << "\n";
  return 0;
}
