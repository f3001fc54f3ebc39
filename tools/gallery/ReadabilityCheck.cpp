// Boxes come from the tree in window pixels; colours come from the frame only. A text's glyph
// pixels are those the mask gives it (covered by the glyph but for its soft edge): its colour is
// the frame there, what is behind it the backdrop there. Nine in ten of its pixels must reach the
// contrast, so a text half on a light and half on a dark ground fails.
#include "ReadabilityCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace varnok::gallery {

namespace {

// Turns one screenshot's interface tree and its three pictures into a list of findings.
// checkShot() makes sure the pictures share one size, then ShotCheck reads the JSON into nodes,
// linked to their parents by index, and items in draw order. run() goes through the items one by
// one, then looks at the buttons and the modal window. Much of the logic rests on the draw order:
// a higher item index means drawn later, so on top. Findings gather in found_, which run() moves
// out at the end, so a ShotCheck serves for one run.
constexpr double kEdgeSlack = 2;  // px a text may stray over a box's edge (rounding, antialiasing)
constexpr double kLeastOverlap = 3;   // px two texts must share both ways to overlap
constexpr double kOpaque = 0.95;      // a picture at least this opaque hides what lies beneath
constexpr double kGlyphShare = 0.10;  // the share of glyph pixels allowed below the contrast
// With fewer pixels than this left in the mask, a contrast figure would say nothing about the
// text.
constexpr size_t kFewestGlyphPixels = 4;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool contains(const Box& b, double slack) const {
    return b.x >= x - slack && b.y >= y - slack && b.right() <= right() + slack &&
           b.bottom() <= bottom() + slack;
  }
};

// Boxes that don't meet give a width or height of 0, not a negative one, so callers can compare
// the size directly.
Box intersection(const Box& a, const Box& b) {
  double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::max(0.0, std::min(a.right(), b.right()) - x),
          std::max(0.0, std::min(a.bottom(), b.bottom()) - y)};
}

struct Node {
  std::string path;
  int parent = -1;
  Box rect;
  bool button = false, modal = false;
};

// One entry of the draw list. `rect` is the box the item was given, `drawn` the area it really
// took up; the fit check compares the two. `object` is an index into Tree::nodes, or -1 when there
// is none.
struct Drawn {
  std::string kind;
  int object = -1;
  Box rect, drawn;
  double alpha = 1;
  std::string sprite, text;
  bool missing = false, splitsWord = false;
  uint32_t mask = 0;
};

struct Tree {
  std::vector<Node> nodes;
  std::vector<Drawn> items;

  // Walks up the parent links. A node is within itself, while a negative index is within nothing,
  // so items without an object belong to no button or modal window.
  bool within(int node, int ancestor) const {
    for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent)
      if (n == ancestor) return true;
    return false;
  }
  std::string pathOf(const Drawn& d) const {
    return d.object >= 0 && static_cast<size_t>(d.object) < nodes.size()
               ? nodes[static_cast<size_t>(d.object)].path
               : "(unnamed)";
  }
};

Box boxFrom(const nlohmann::json& j) {
  // Anything but an array of four becomes an empty box at the origin.
  if (!j.is_array() || j.size() != 4) return {};
  return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

Tree readTree(const nlohmann::json& tree) {
  Tree t;
  for (const auto& o : tree.value("objects", nlohmann::json::array()))
    t.nodes.push_back({o.value("path", ""), o.value("parent", -1),
                       boxFrom(o.value("rect", nlohmann::json())), o.value("button", false),
                       o.value("modal", false)});
  for (const auto& i : tree.value("items", nlohmann::json::array())) {
    Drawn d;
    d.kind = i.value("kind", "picture");
    d.object = i.value("object", -1);
    // The nodes are all read by now, so an index past their end can be turned into "no object"
    // here; panelOf() indexes the nodes with it unchecked.
    if (d.object >= static_cast<int>(t.nodes.size())) d.object = -1;
    d.rect = boxFrom(i.value("rect", nlohmann::json()));
    // Without a drawn area of its own, an item is taken to fill its box.
    d.drawn = i.contains("drawn") ? boxFrom(i["drawn"]) : d.rect;
    auto color = i.value("color", nlohmann::json::array({1, 1, 1, 1}));
    d.alpha = color.size() == 4 ? color[3].get<double>() : 1;
    d.sprite = i.value("sprite", "");
    d.text = i.value("text", "");
    d.missing = i.value("missing", false);
    d.splitsWord = i.value("splitsWord", false);
    d.mask = i.value("mask", 0u);
    t.items.push_back(std::move(d));
  }
  return t;
}

// Cuts its result at 159 characters. Callers append texts and paths to the result instead of
// passing them in, so a long text stays whole and a percent sign in it isn't read as a pattern.
std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, a, b, c, d);
  return text;
}

std::string hex(const double rgb[3]) {
  // Exactly "#RRGGBB" and the closing zero; each channel is a mean of bytes, so it stays within
  // two hex digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(rgb[0])),
                static_cast<int>(std::lround(rgb[1])), static_cast<int>(std::lround(rgb[2])));
  return text;
}

std::string boxText(const Box& b) {
  return format("[%.0f, %.0f, %.0f x %.0f]", b.x, b.y, b.w, b.h);
}

// The first picture drawn after item `index`, outside the text's own object, that is opaque and
// covers `area` (whole, or in part when `whole` is false).
const Drawn* coveringPicture(const Tree& t, size_t index, const Box& area, bool whole) {
  for (size_t k = index + 1; k < t.items.size(); ++k) {
    const Drawn& p = t.items[k];
    // Skips pictures of the text's own object and of its ancestors: those are the ground it
    // belongs to, not something laid over it.
    if (p.kind != "picture" || p.alpha < kOpaque || t.within(t.items[index].object, p.object))
      continue;
    Box shared = intersection(p.rect, area);
    // In part means more than 2 px shared both ways, so a picture that merely touches the text's
    // edge isn't blamed.
    if (whole ? p.rect.contains(area, 0) : shared.w > kEdgeSlack && shared.h > kEdgeSlack)
      return &p;
  }
  return nullptr;
}

class ShotCheck {
 public:
  // Keeps a reference to `layers`, which must outlive this object; only the tree is copied into
  // its own form.
  ShotCheck(const std::string& shot, const ShotLayers& layers)
      : shot_(shot), layers_(layers), t_(readTree(layers.tree)) {}

  std::vector<Finding> run() {
    for (size_t i = 0; i < t_.items.size(); ++i) {
      const Drawn& d = t_.items[i];
      if (d.kind == "text" && !d.text.empty()) checkText(i);
      if (d.kind == "picture" && d.missing)
        add(d, "missing-picture",
            "the art \"" + d.sprite + "\" is missing; a plain rectangle is drawn instead");
    }
    checkButtons();
    checkModal();
    return std::move(found_);
  }

 private:
  void add(const Drawn& d, const std::string& rule, const std::string& detail) {
    found_.push_back({shot_, t_.pathOf(d), rule, detail});
  }

  void checkText(size_t i) {
    const Drawn& d = t_.items[i];
    // Order matters: a text that is hidden or dimmed returns before any measuring, or it would be
    // reported for a contrast nobody is meant to see.
    if (coveringPicture(t_, i, d.drawn, true)) return;  // under an opaque panel: not seen at all
    if (beneathModal(i)) return;  // dimmed on purpose while the modal window is open
    checkContrast(i);
    checkFit(d);
    // Looks only at earlier items, so each pair is compared once and the finding goes to the text
    // drawn on top.
    for (size_t j = 0; j < i; ++j) checkOverlap(j, i);
  }

  void checkContrast(size_t i) {
    const Drawn& d = t_.items[i];
    const Picture& frame = layers_.frame;
    // Rounds outwards to whole pixels, then clips to the frame. Picture::at() checks no bounds,
    // and the same x and y are used for the backdrop and the mask, which checkShot() has found to
    // be of equal size.
    int x0 = std::max(0, static_cast<int>(std::floor(d.drawn.x))),
        y0 = std::max(0, static_cast<int>(std::floor(d.drawn.y)));
    int x1 = std::min(frame.width, static_cast<int>(std::ceil(d.drawn.right())));
    int y1 = std::min(frame.height, static_cast<int>(std::ceil(d.drawn.bottom())));
    std::vector<double> ratios;
    double text[3] = {0, 0, 0}, ground[3] = {0, 0, 0};
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* m = layers_.textMask.at(x, y);
        // The mask colour is one number, red highest: mask 258 is 0x000102, so red 0, green 1,
        // blue 2.
        if ((static_cast<uint32_t>(m[0]) << 16 | static_cast<uint32_t>(m[1]) << 8 | m[2]) != d.mask)
          continue;
        const uint8_t* f = frame.at(x, y);
        const uint8_t* b = layers_.backdrop.at(x, y);
        ratios.push_back(contrastRatio(relativeLuminance(f), relativeLuminance(b)));
        for (int c = 0; c < 3; ++c) {
          text[c] += f[c];
          ground[c] += b[c];
        }
      }
    if (ratios.size() < kFewestGlyphPixels)
      return;  // drawn over by a later text: the overlap says so
    std::sort(ratios.begin(), ratios.end());
    // Sorted upwards, so this is the ratio that the pixels from here on reach. With 200 glyph
    // pixels it is ratios[20]: 20 may lie below 4.5, a 21st fails the text.
    double reached = ratios[static_cast<size_t>(static_cast<double>(ratios.size()) * kGlyphShare)];
    if (reached >= kLeastContrast) return;
    for (int c = 0; c < 3; ++c) {
      text[c] /= static_cast<double>(ratios.size());
      ground[c] /= static_cast<double>(ratios.size());
    }
    std::string detail = format("%.2f : 1 (needs %.1f) on 90 %% of its glyph pixels, text ",
                                reached, kLeastContrast) +
                         hex(text) + " on " + hex(ground) + " (median " +
                         format("%.2f", ratios[ratios.size() / 2]) + " : 1), \"" + d.text + "\"";
    // By now the text has failed; a picture lying over part of it is named as a likely cause.
    if (const Drawn* cover = coveringPicture(t_, i, d.drawn, false))
      detail += "; drawn over by " + t_.pathOf(*cover);
    add(d, "contrast", detail);
  }

  void checkFit(const Drawn& d) {
    const Picture& frame = layers_.frame;
    // The three "clipped" cases exclude each other, so a text gets one such finding at most. In a
    // box 120 px wide, 122 px of text still pass and 123 don't.
    if (d.drawn.w > d.rect.w + kEdgeSlack || d.drawn.h > d.rect.h + kEdgeSlack)
      add(d, "clipped",
          format("the text needs %.0f x %.0f px even at its smallest size, its box is %.0f x %.0f",
                 d.drawn.w, d.drawn.h, d.rect.w, d.rect.h) +
              ", \"" + d.text + "\"");
    else if (!Box{0, 0, static_cast<double>(frame.width), static_cast<double>(frame.height)}
                  .contains(d.drawn, 0))
      add(d, "clipped",
          "the text " + boxText(d.drawn) + " runs off the screen, \"" + d.text + "\"");
    else if (d.splitsWord)
      add(d, "clipped",
          format("a word is wider than the box (%.0f px) and breaks across lines, \"", d.rect.w) +
              d.text + "\"");
    // Asked separately from the box: a text can fit its own box while that box sticks out of the
    // panel.
    int panel = panelOf(d);
    if (panel < 0) return;
    const Node& p = t_.nodes[static_cast<size_t>(panel)];
    if (!p.rect.contains(d.drawn, kEdgeSlack))
      add(d, "outside-panel",
          "the text " + boxText(d.drawn) + " leaves its panel " + p.path + " " + boxText(p.rect) +
              ", \"" + d.text + "\"");
  }

  // The nearest ancestor that draws a picture at least as large as the text's box: the panel,
  // row or button the text sits on (a smaller one is an icon the text is a caption of).
  int panelOf(const Drawn& d) const {
    if (d.object < 0) return -1;
    // Starts at the parent, so a picture on the text's own object isn't taken for its panel. Only
    // sizes are compared here; the position is what checkFit() then tests.
    for (int n = t_.nodes[static_cast<size_t>(d.object)].parent; n >= 0;
         n = t_.nodes[static_cast<size_t>(n)].parent) {
      const Box& r = t_.nodes[static_cast<size_t>(n)].rect;
      if (drawsPicture(n) && r.w >= d.rect.w && r.h >= d.rect.h) return n;
    }
    return -1;
  }

  bool drawsPicture(int node) const {
    return std::any_of(t_.items.begin(), t_.items.end(), [&](const Drawn& d) {
      // Nearly transparent pictures don't count as something a text sits on.
      return d.object == node && d.kind == "picture" && d.alpha > 0.05;
    });
  }

  void checkOverlap(size_t earlier, size_t later) {
    const Drawn& a = t_.items[earlier];
    const Drawn& b = t_.items[later];
    if (a.kind != "text" || a.text.empty()) return;
    Box shared = intersection(a.drawn, b.drawn);
    // Both sides must reach 3 px: two lines of text sharing 200 x 2 px are let through.
    if (shared.w < kLeastOverlap || shared.h < kLeastOverlap) return;
    int modal = topModal();
    if (modal >= 0 && t_.within(a.object, modal) != t_.within(b.object, modal))
      return;  // one is beneath the modal
    for (size_t k = earlier + 1; k < later; ++k) {
      const Drawn& p = t_.items[k];
      // An opaque picture drawn between the two hides the earlier text where they meet. Unlike in
      // coveringPicture(), its owner doesn't matter.
      if (p.kind == "picture" && p.alpha >= kOpaque && p.rect.contains(shared, 0))
        return;  // a panel between them
    }
    add(b, "overlap",
        "its text " + boxText(b.drawn) + " overlaps " + t_.pathOf(a) + " " + boxText(a.drawn) +
            format(" by %.0f x %.0f px", shared.w, shared.h) + ", \"" + b.text + "\" over \"" +
            a.text + "\"");
  }

  // A button needs a text or an icon: a picture other than the blank button shapes.
  void checkButtons() {
    for (size_t n = 0; n < t_.nodes.size(); ++n) {
      if (!t_.nodes[n].button) continue;
      bool seen = false, labelled = false;
      const Drawn* first = nullptr;
      for (const Drawn& d : t_.items) {
        // Items of the button's descendants count too, so a label on a child object is enough. A
        // button with nothing visible leaves `seen` false and isn't reported.
        if (!t_.within(d.object, static_cast<int>(n)) || d.alpha <= 0.05) continue;
        if (!first) first = &d;
        seen = true;
        if ((d.kind == "text" && !d.text.empty()) || (d.kind == "picture" && !blankShape(d.sprite)))
          labelled = true;
      }
      if (seen && !labelled)
        add(*first, "blank-button",
            "a button " + boxText(t_.nodes[n].rect) + " with neither a text nor an icon (only \"" +
                (first->sprite.empty() ? std::string("a plain rectangle") : first->sprite) + "\")");
    }
  }

  static bool blankShape(const std::string& sprite) {
    // Without a slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept. "ui/button-wide" becomes "button-wide" and is blank; an empty name stands for a plain
    // rectangle.
    std::string base = sprite.substr(sprite.find_last_of('/') + 1);
    return sprite.empty() || base.rfind("button-", 0) == 0 || base.rfind("menu-", 0) == 0;
  }

  // Only items drawn before the modal window's first one are excused. Those drawn later aren't
  // dimmed, so they get the usual checks and one from checkModal().
  bool beneathModal(size_t item) const {
    int modal = topModal();
    return modal >= 0 && !t_.within(t_.items[item].object, modal) && item < firstItemOf(modal);
  }

  // Gives the number of items when the node and its descendants drew nothing; checkModal() then
  // has nothing to go through.
  size_t firstItemOf(int node) const {
    for (size_t i = 0; i < t_.items.size(); ++i)
      if (t_.within(t_.items[i].object, node)) return i;
    return t_.items.size();
  }

  // With several modal nodes the last in the tree's order is taken as the top one.
  int topModal() const {
    for (size_t n = t_.nodes.size(); n-- > 0;)
      if (t_.nodes[n].modal) return static_cast<int>(n);
    return -1;
  }

  // Everything drawn after the modal window's first picture (its dimming) must be its own.
  void checkModal() {
    int modal = topModal();
    if (modal < 0) return;
    size_t first = firstItemOf(modal);
    std::map<int, bool> told;
    for (size_t i = first + 1; i < t_.items.size(); ++i) {
      const Drawn& d = t_.items[i];
      // One finding an object, however many items it draws; items without an object share the key
      // -1 and so one finding.
      if (t_.within(d.object, modal) || d.alpha <= 0.05 || told[d.object]) continue;
      told[d.object] = true;
      add(d, "above-modal",
          "drawn " + boxText(d.rect) + " above the modal window " +
              t_.nodes[static_cast<size_t>(modal)].path + " and its dimming");
    }
  }

  std::string shot_;
  const ShotLayers& layers_;
  Tree t_;
  std::vector<Finding> found_;
};

}  // namespace

double relativeLuminance(const uint8_t* rgb) {
  auto linear = [](uint8_t v) {
    double c = v / 255.0;
    // Undoes the sRGB curve, which is linear near black and a power above; the weights below add
    // up to 1, so white gives 1 and black 0.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double contrastRatio(double a, double b) {
  // The order of the arguments doesn't matter. Black on white gives 1.05 / 0.05 = 21; grey #777777
  // on white gives about 4.48 and just misses 4.5.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<Finding> checkShot(const std::string& shot, const ShotLayers& layers) {
  const Picture& f = layers.frame;
  // Must come before ShotCheck, which reads all three pictures at the frame's coordinates.
  if (f.width == 0 || layers.backdrop.width != f.width || layers.backdrop.height != f.height ||
      layers.textMask.width != f.width || layers.textMask.height != f.height)
    return {{shot, "", "unreadable",
             "the frame, its backdrop and its text mask are missing or of different sizes"}};
  return ShotCheck(shot, layers).run();
}

std::string describe(const Finding& f) {
  return f.shot + "  " + f.path + "  " + f.rule + ": " + f.detail;
}

}  // namespace varnok::gallery
