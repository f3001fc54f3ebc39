// The committed avatar pictures are exactly what varnok-avatars draws today, and the 49 faces are
// all different: regenerated into a temporary folder and compared file by file.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "AvatarAtlas.hpp"
#include "AvatarFeatures.hpp"
#include "AvatarSvg.hpp"
#include "duels/resCharSprites.hpp"
#include "platform/base/TestSupport.hpp"

namespace varnok::avatars {
namespace {

// The right-hand side reads the source tree and not the build folder, so the comparison below is
// against the files as they stand in the checkout.
const std::filesystem::path kCommitted =
    std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/art" / resCharSprites::kResource;

TEST(AvatarAtlas, CommittedPicturesMatchTheTool) {
  ASSERT_EQ(kAvatarCount, resCharSprites::kPictureCount);
  platformtest::TempDir out;
  // An empty string means the atlas was written, any other text is the error. The assert stops
  // here, since comparing pictures that were never written would only bury that error.
  ASSERT_EQ(writeAtlas(out.path()), "");
  for (int n = 0; n < kAvatarCount; ++n) {
    const std::string name = atlasFileName(n);
    EXPECT_EQ(platformtest::readFile(out / name), platformtest::readFile(kCommitted / name))
        << name << " differs from the tool's output; run varnok-avatars and commit the result";
  }
  // The loop above looks only at names the tool makes, so a leftover picture would slip past it.
  // Counting each .svg as 1 and other files as 0 catches it.
  size_t committedFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kCommitted))
    committedFiles += entry.path().extension() == ".svg";
  EXPECT_EQ(committedFiles, static_cast<size_t>(kAvatarCount))
      << "pictures in the atlas folder the tool does not make";
}

TEST(AvatarAtlas, EveryFaceIsDifferent) {
  std::set<std::string> pictures;
  for (int n = 0; n < kAvatarCount; ++n)
    for (int m = n + 1; m < kAvatarCount; ++m)
      EXPECT_FALSE(featuresOf(n) == featuresOf(m)) << n << " and " << m;
  // Different features could still draw the same picture, so the finished SVG texts are compared
  // too: the set drops duplicates and its size falls below the count.
  for (int n = 0; n < kAvatarCount; ++n) pictures.insert(avatarSvg(featuresOf(n)));
  EXPECT_EQ(pictures.size(), static_cast<size_t>(kAvatarCount));
}

TEST(AvatarAtlas, AnUnwritableFolderIsReported) {
  platformtest::TempDir out;
  // A plain file stands where a parent folder is needed, so creating the atlas folder fails
  // whatever rights the test runs with.
  platformtest::writeFile(out / "file", "not a folder");
  EXPECT_NE(writeAtlas(out / "file" / "atlas"), "");
}

}  // namespace
}  // namespace varnok::avatars
