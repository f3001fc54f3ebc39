// Every picture the scenes and prefabs name, and every avatar of the atlas, has its SVG file in
// assets/art, so nothing is drawn as the missing-picture rectangle.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "duels/resCharSprites.hpp"

namespace varnok {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(VARNOK_SOURCE_DIR) / "assets";
// Art names are a lowercase group and a name ("trophy/cup-3"); object paths start in capitals.
// Matched by hand: <regex> does not build warning-free under the sanitizers.
bool isArtName(const std::string& text) {
  auto lowerOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
  size_t slash = text.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size()) return false;
  if (text[0] < 'a' || text[0] > 'z') return false;
  for (size_t i = 1; i < slash; ++i)
    if (!lowerOrDigit(text[i])) return false;
  for (size_t i = slash + 1; i < text.size(); ++i)
    if (!lowerOrDigit(text[i]) && text[i] != '-') return false;
  return true;
}
// The practice pictures are rendered from the game scenes, not drawn.
const std::string kPracticeGroup = "games/";

void collectNames(const nlohmann::json& node, std::set<std::string>& names) {
  if (node.is_string()) {
    const std::string& text = node.get_ref<const std::string&>();
    if (isArtName(text)) names.insert(text);
  } else if (node.is_structured()) {
    for (const auto& child : node) collectNames(child, names);
  }
}

std::set<std::string> namesInSceneFiles() {
  std::set<std::string> names;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
      EXPECT_FALSE(scene.is_discarded()) << entry.path();
      collectNames(scene, names);
    }
  return names;
}

bool hasPicture(const std::string& name, const char* extension) {
  return std::filesystem::is_regular_file(kAssets / "art" / (name + extension));
}

TEST(ArtNames, EveryPictureTheScenesNameHasItsSvg) {
  std::set<std::string> names = namesInSceneFiles();
  // The scan itself works: it sees the cups and the flags.
  ASSERT_TRUE(names.count("trophy/cup-9")) << "no cup pictures found in the scene files";
  ASSERT_TRUE(names.count("flags/tr"));
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (name.rfind(kPracticeGroup, 0) != 0 && !hasPicture(name, ".svg")) missing.push_back(name);
  EXPECT_THAT(missing, testing::IsEmpty());
}

TEST(ArtNames, EveryAvatarOfTheAtlasHasItsSvg) {
  std::vector<std::string> missing;
  for (const std::string& name : resCharSprites::atlasPictures())
    if (!hasPicture(name, ".svg")) missing.push_back(name);
  EXPECT_THAT(missing, testing::IsEmpty());
}

TEST(ArtNames, PracticePicturesAreAllThereOnceRendered) {
  std::vector<std::string> practice, missing;
  for (const std::string& name : namesInSceneFiles())
    if (name.rfind(kPracticeGroup, 0) == 0) practice.push_back(name);
  ASSERT_EQ(practice.size(), 90u);
  for (const std::string& name : practice)
    if (!hasPicture(name, ".svg") && !hasPicture(name, ".png")) missing.push_back(name);
  if (missing.size() == practice.size())
    GTEST_SKIP() << "the practice pictures have not been rendered yet";
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace varnok
