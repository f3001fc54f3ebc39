// A screenshot's companion files, from the real window: several shots in one run, each with the
// interface tree, a backdrop without the texts and a text mask that agree with the frame.
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/WindowRun.hpp"

namespace varnok::windowtest {
namespace {

using platformtest::TempDir;

// Gives the first item whose text matches exactly, or null. An item with no "text" key counts as
// empty. The pointer leads into `tree`, which must outlive it.
const nlohmann::json* itemWithText(const nlohmann::json& tree, const std::string& text) {
  for (const auto& item : tree["items"])
    if (item.value("text", "") == text) return &item;
  return nullptr;
}

TEST(ScreenshotTree, EachShotOfARunKeepsItsTreeBackdropAndTextMask) {
  TempDir dir;
  std::string menu = (dir / "menu.png").string(), practice = (dir / "practice.png").string();
  platformtest::writeFile(dir / "script.txt",
                          "wait 1.2\nload 1\nsettle\nscreenshot " + menu +
                              "\ncall mainEngine.actionPracticeMode true\nsettle\nscreenshot " +
                              practice + "\n");
  WindowRun run = runWindowed(dir, "--window --script " + quoted((dir / "script.txt").string()));
  ASSERT_EQ(run.status, 0) << run.errors;
  // The companions share the shot's stem, so menu.png goes with menu.ui.json. EXPECT lets one run
  // name all the files that are absent.
  for (const char* suffix : {".png", ".backdrop.png", ".text.png", ".ui.json"})
    for (const char* shot : {"menu", "practice"})
      EXPECT_TRUE(std::filesystem::exists(dir / (std::string(shot) + suffix))) << shot << suffix;

  nlohmann::json tree = nlohmann::json::parse(platformtest::readFile(dir / "menu.ui.json"));
  EXPECT_EQ(tree["width"], 540);
  const nlohmann::json* label = itemWithText(tree, "COMPETITION");
  ASSERT_NE(label, nullptr);
  // An item's "object" is an index into the tree's "objects" list, and an object's "parent"
  // indexes the same list.
  EXPECT_EQ(tree["objects"][(*label)["object"].get<int>()]["path"],
            "Canvas/MainButtons/BtnStartGame/TextCup");
  int parent = tree["objects"][(*label)["object"].get<int>()]["parent"];
  EXPECT_TRUE(tree["objects"][parent]["button"].get<bool>()) << "the label sits on its button";
  // Its glyphs: white in the frame, the button's green in the backdrop, all inside its box.
  Screenshot frame(dir / "menu.png"), backdrop(dir / "menu.backdrop.png"),
      mask(dir / "menu.text.png");
  // Left, top, width and height in frame pixels, y downwards; the right and bottom edges are
  // exclusive.
  auto box = (*label)["drawn"];
  int glyphs = 0, outside = 0;
  Rgb text, ground;
  int id = (*label)["mask"];
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      Rgb m = mask.pixel(x, y);
      // The mask stores an item's id in two bytes, blue low and green high: blue 44 with green 1
      // is 300. pixel() returns bytes divided by 255, so rounding, not truncating, restores them.
      if (static_cast<int>(std::lround(m.b * 255)) +
              256 * static_cast<int>(std::lround(m.g * 255)) !=
          id)
        continue;
      bool inside = x >= box[0].get<float>() && x < box[0].get<float>() + box[2].get<float>() &&
                    y >= box[1].get<float>() && y < box[1].get<float>() + box[3].get<float>();
      outside += inside ? 0 : 1;
      ++glyphs;
      Rgb f = frame.pixel(x, y), b = backdrop.pixel(x, y);
      text = {text.r + f.r, text.g + f.g, text.b + f.b};
      ground = {ground.r + b.r, ground.g + b.g, ground.b + b.b};
    }
  // Must come first: with no matching pixel, `outside` would be 0 and pass, and the mean below
  // would divide by zero.
  ASSERT_GT(glyphs, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(text.luminance() / static_cast<float>(glyphs), 0.9f) << "white text";
  // Both sides are sums over the glyph pixels, so the margin is scaled too: 500 pixels need a lead
  // of 100, a mean of 0.2.
  EXPECT_GT(ground.g, ground.r + 0.2f * static_cast<float>(glyphs)) << "the green button behind it";

  nlohmann::json panel = nlohmann::json::parse(platformtest::readFile(dir / "practice.ui.json"));
  bool modal = false;
  for (const auto& o : panel["objects"]) modal = modal || o["modal"].get<bool>();
  EXPECT_TRUE(modal) << "the practice panel is an open modal window";
}

}  // namespace
}  // namespace varnok::windowtest
