// varnok-avatars: draws the 49 faces of the avatar atlas as SVG files. The committed faces are
// in assets/art/Char/atlasChar; a test regenerates them and compares, so after changing how faces
// are drawn run this with --write to replace them.
#include <filesystem>
#include <iostream>
#include <string>

#include "AvatarAtlas.hpp"
#include "AvatarFeatures.hpp"
#include "platform/cli/CommandLine.hpp"

int main(int argc, char** argv) {
  const std::filesystem::path committed =
      std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/art/Char/atlasChar";
  std::filesystem::path out = std::filesystem::path(VARNOK_BUILD_DIR) / "avatars";
  bool write = false;
  varnok::cli::CommandLine line("varnok-avatars",
                                "Draws the avatar atlas's faces, char-00.svg to char-48.svg.");
  auto* outOption =
      line.app().add_option("--out", out, "Folder to write them into")->capture_default_str();
  line.app()
      .add_flag("--write", write,
                "Replace the committed faces in the sources (" + committed.string() + ")")
      ->excludes(outOption);
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  if (write) out = committed;

  std::string failure = varnok::avatars::writeAtlas(out);
  if (!failure.empty()) {
    std::cerr << "varnok-avatars: " << failure << "\n";
    return 1;
  }
  std::cout << "wrote " << varnok::avatars::kAvatarCount << " avatars to " << out.string() << "\n";
  return 0;
}
