// The readability check on small planted screenshots: a window of 120 x 80 px with a panel and
// two labels, drawn as the game's window would write it (frame, backdrop, text mask, tree). The
// good fixture passes; each plant breaks one rule and is found, named by the label's path.
#include <gtest/gtest.h>

#include <functional>

#include "ReadabilityCheck.hpp"

namespace varnok::gallery {
namespace {

// A screen that passes every rule, which a test then spoils in one place. Boxes are {x, y, width,
// height} in pixels. The pictures and the tree describe the same screen separately, so a change to
// one does not move the other.
struct PlantedShot {
  ShotLayers layers;

  PlantedShot() {
    for (Picture* p : {&layers.frame, &layers.backdrop, &layers.textMask}) {
      p->width = 120;
      p->height = 80;
      p->rgba.assign(120 * 80 * 4, 255);
    }
    // The loop left all three pictures opaque white. In the mask black means no text, so it must
    // be cleared before any glyphs are marked.
    fill(layers.textMask, {0, 0, 120, 80}, {0, 0, 0});
    // "parent" and "object" are positions in "objects": 0 is the panel, 1 the title, 2 the info
    // label, and -1 means no parent. Plants rely on these positions and on those in "items", so
    // new entries belong at the end.
    layers.tree = {
        {"width", 120},
        {"height", 80},
        {"objects",
         {object("Canvas/Panel", -1, {0, 0, 120, 80}),
          object("Canvas/Panel/Title", 0, {10, 10, 100, 20}),
          object("Canvas/Panel/Info", 0, {10, 40, 100, 20})}},
        {"items",
         {picture(0, {0, 0, 120, 80}, "ui/window"), text(1, {10, 10, 100, 20}, {20, 12, 60, 16}, 2),
          text(2, {10, 40, 100, 20}, {20, 42, 60, 16}, 3)}}};
    // The box and the mask number must equal the "drawn" and "mask" of the matching text item, 2
    // for the title and 3 for the info label.
    glyphs({20, 12, 60, 16}, 2, {32, 32, 40});
    glyphs({20, 42, 60, 16}, 3, {32, 32, 40});
  }

  static nlohmann::json object(const std::string& path, int parent, std::vector<int> rect) {
    return {
        {"path", path}, {"parent", parent}, {"rect", rect}, {"button", false}, {"modal", false}};
  }
  static nlohmann::json picture(int object, std::vector<int> rect, const std::string& sprite) {
    return {{"kind", "picture"},     {"object", object}, {"rect", rect},
            {"color", {1, 1, 1, 1}}, {"sprite", sprite}, {"missing", false}};
  }
  static nlohmann::json text(int object, std::vector<int> rect, std::vector<int> drawn, int mask) {
    return {{"kind", "text"},
            {"object", object},
            {"rect", rect},
            {"drawn", drawn},
            {"color", {0.1, 0.1, 0.1, 1}},
            {"text", "HELLO"},
            {"mask", mask}};
  }

  // The row length of 120 is fixed and nothing is clipped, so the box must lie inside the picture.
  // Pixel (20, 12) starts at byte (12 * 120 + 20) * 4 = 5840. Alpha is left as it was.
  static void fill(Picture& p, std::array<int, 4> box, std::array<uint8_t, 3> rgb) {
    for (int y = box[1]; y < box[1] + box[3]; ++y)
      for (int x = box[0]; x < box[0] + box[2]; ++x)
        for (int c = 0; c < 3; ++c) p.rgba[(static_cast<size_t>(y) * 120 + x) * 4 + c] = rgb[c];
  }
  // Strokes every other column of the box: text `mask` in the mask, `rgb` in the frame.
  void glyphs(std::array<int, 4> box, uint8_t mask, std::array<uint8_t, 3> rgb) {
    // A box 60 wide gets 30 strokes, and the columns between them keep the background. The text's
    // number goes into the mask's blue channel.
    for (int x = box[0]; x < box[0] + box[2]; x += 2) {
      fill(layers.textMask, {x, box[1], 1, box[3]}, {0, 0, mask});
      fill(layers.frame, {x, box[1], 1, box[3]}, rgb);
    }
  }

  std::vector<std::string> rulesFound() const {
    std::vector<std::string> rules;
    for (const Finding& f : checkShot("planted", layers)) rules.push_back(f.rule + " " + f.path);
    return rules;
  }
};

TEST(ReadabilityCheck, PassesAGoodScreen) { EXPECT_TRUE(PlantedShot().rulesFound().empty()); }

struct Plant {
  const char* what;
  std::function<void(PlantedShot&)> plant;
  std::vector<std::string> found;
};

TEST(ReadabilityCheck, FindsEachPlantedFault) {
  const Plant plants[] = {
      {"white text on the white panel",
       [](PlantedShot& s) {
         // Only the frame's pixels change; the item's "color" stays dark. The finding thus depends
         // on what was drawn and not on what the tree claims.
         s.glyphs({20, 12, 60, 16}, 2, {255, 255, 255});
       },
       {"contrast Canvas/Panel/Title"}},
      {"light grey on white: 2.3 : 1",
       [](PlantedShot& s) {
         s.glyphs({20, 42, 60, 16}, 3, {150, 150, 150});
       },
       {"contrast Canvas/Panel/Info"}},
      {"the second label moved onto the first",
       [](PlantedShot& s) {
         // The title covers x 20 to 80 and y 12 to 28, the moved label x 24 to 84 and y 18 to 34,
         // so they share 56 x 10 px. The later label is the one named.
         s.layers.tree["items"][2]["drawn"] = {24, 18, 60, 16};
       },
       {"overlap Canvas/Panel/Info"}},
      {"a text wider than its box",
       [](PlantedShot& s) {
         // The label's box runs from x 10 to 110, so a drawn width from 0 to 120 spills 10 px on
         // either side.
         s.layers.tree["items"][1]["drawn"] = {0, 12, 120, 16};
       },
       {"clipped Canvas/Panel/Title"}},
      {"a word broken across lines",
       [](PlantedShot& s) { s.layers.tree["items"][2]["splitsWord"] = true; },
       {"clipped Canvas/Panel/Info"}},
      {"a text beyond its panel",
       [](PlantedShot& s) {
         // The panel now ends at y 30. The title, down to 28, still fits, while the info label
         // starts at 42. The panel's picture shrinks along with its object.
         s.layers.tree["objects"][0]["rect"] = {0, 0, 120, 30};
         s.layers.tree["items"][0]["rect"] = {0, 0, 120, 30};
       },
       {"outside-panel Canvas/Panel/Info"}},
      {"a missing picture",
       [](PlantedShot& s) { s.layers.tree["items"][0]["missing"] = true; },
       {"missing-picture Canvas/Panel"}},
      {"a button with only its blank shape",
       [](PlantedShot& s) {
         s.layers.tree["objects"].push_back(
             PlantedShot::object("Canvas/Panel/Go", 0, {90, 60, 20, 16}));
         // Position 3 is the object just appended, which holds only because each plant starts from
         // a fresh shot with three objects.
         s.layers.tree["objects"][3]["button"] = true;
         s.layers.tree["items"].push_back(
             PlantedShot::picture(3, {90, 60, 20, 16}, "ui/button-green"));
       },
       {"blank-button Canvas/Panel/Go"}},
      {"a label drawn after an open modal window",
       [](PlantedShot& s) {
         // The panel becomes the modal window, so its own labels stay allowed. The ticket has no
         // parent and its item comes last, which puts it above the window.
         s.layers.tree["objects"][0]["modal"] = true;
         s.layers.tree["objects"].push_back(
             PlantedShot::object("Canvas/Ticket", -1, {100, 0, 20, 10}));
         s.layers.tree["items"].push_back(
             PlantedShot::picture(3, {100, 0, 20, 10}, "ui/button-red"));
       },
       {"above-modal Canvas/Ticket"}},
  };
  // Each plant gets its own shot, so faults do not add up, and the whole list is compared: a
  // second finding from another rule fails the test too.
  for (const Plant& p : plants) {
    PlantedShot shot;
    p.plant(shot);
    EXPECT_EQ(shot.rulesFound(), p.found) << p.what;
  }
}

TEST(ReadabilityCheck, MeasuresContrastAsWcagDoes) {
  const uint8_t black[] = {0, 0, 0}, white[] = {255, 255, 255}, grey[] = {118, 118, 118};
  // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, the largest
  // there is.
  EXPECT_NEAR(contrastRatio(relativeLuminance(black), relativeLuminance(white)), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(relativeLuminance(grey), relativeLuminance(white)), 4.54, 0.01)
      << "#767676 on white";
}

TEST(ReadabilityCheck, ATextHiddenByAPanelOrDimmedBeneathAModalIsNotMeasured) {
  for (bool modal : {false, true}) {
    PlantedShot shot;
    // This same white title gives a contrast finding in the test above, so an empty result here
    // shows that the cover kept it from being measured.
    shot.glyphs({20, 12, 60, 16}, 2, {255, 255, 255});
    shot.layers.tree["objects"].push_back(PlantedShot::object("Canvas/Cover", -1, {0, 0, 120, 35}));
    shot.layers.tree["objects"][3]["modal"] = modal;
    // An opaque cover over the title; the modal's dimming is see-through and covers all.
    shot.layers.tree["items"].push_back(PlantedShot::picture(
        3, modal ? std::vector<int>{0, 0, 120, 80} : std::vector<int>{0, 0, 120, 35}, ""));
    // Item 3 is the cover just added. picture() makes it opaque, so the see-through dimming has to
    // be set afterwards.
    if (modal) shot.layers.tree["items"][3]["color"] = {0, 0, 0, 0.6};
    EXPECT_TRUE(shot.rulesFound().empty()) << (modal ? "beneath a modal" : "under a cover");
  }
}

}  // namespace
}  // namespace varnok::gallery
