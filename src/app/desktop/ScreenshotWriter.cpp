// The tree lists every active interface object (path as the state dump prints it, parent, box,
// whether it is a button or an open modal panel) and the draw list in drawing order, each item
// with its object, box, colour, picture and text, and for a text the box its glyphs took and
// whether it had to break a word to fit.
#include "app/desktop/ScreenshotWriter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/CanvasFit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

// A canvas rectangle (origin bottom left, y up) in window pixels: [left, top, width, height].
nlohmann::json inWindowPixels(Rect r, const CanvasFit& fit) {
  // With a canvas 1920 high, a scale of 0.5 and no offset, the rectangle x 100, y 200, 300 wide
  // and 80 high becomes [50, 820, 150, 40]. The top is measured from the rectangle's upper edge, y
  // + height, because the vertical axis turns over.
  float left = fit.x + r.x * fit.scale;
  float top = fit.y + (kCanvasHeight - r.y - r.height) * fit.scale;
  return {left, top, r.width * fit.scale, r.height * fit.scale};
}

const char* kindName(UiItem::Kind kind) {
  switch (kind) {
    case UiItem::Kind::Picture: return "picture";
    case UiItem::Kind::Text: return "text";
    case UiItem::Kind::Caret: return "caret";
  }
  // Reached only by a value that matches no case, so that the function still returns a name.
  return "picture";
}

// Expects four bytes a pixel and width * height pixels without padding between rows. SDL does not
// copy the buffer it is given: the surface points into `copy`, which therefore has to outlive it.
// On failure `why` is filled before the surface is freed, so the error text is still that of the
// failed call.
bool savePng(const std::vector<uint8_t>& pixels, int width, int height,
             const std::filesystem::path& file, bool opaque, std::string& why) {
  std::vector<uint8_t> copy = pixels;
  // The fourth byte of each pixel is its alpha: bytes 3, 7, 11 and so on.
  if (opaque)
    for (size_t i = 3; i < copy.size(); i += 4) copy[i] = 255;  // the window shows no transparency
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ABGR8888);
  bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
  if (!saved) why = "the screenshot " + file.string() + " could not be written: " + IMG_GetError();
  if (surface) SDL_FreeSurface(surface);
  return saved;
}

// The keys are borrowed pointers, good only while the world keeps those objects; the table is
// built and used within one screenshot. Each number is the object's position in `list`.
struct ObjectTable {
  nlohmann::json list = nlohmann::json::array();
  std::map<const GameObject*, int> index;
};

ObjectTable interfaceTree(const World& world, const CanvasFit& fit) {
  ObjectTable table;
  world.visitActive([&](GameObject& o) {
    auto* rectTransform = o.getComponent<RectTransform>();
    if (!rectTransform || o.isPendingDestroy()) return true;
    int parent = -1;
    // Climbs to the nearest ancestor already in the table, passing over those that were left out.
    // If A has number 0 and its child B has no RectTransform, B's child C gets parent 0. With no
    // listed ancestor the parent stays -1.
    for (Transform* t = o.transform().parent(); t && parent < 0; t = t->parent()) {
      auto it = table.index.find(&t->gameObject());
      if (it != table.index.end()) parent = it->second;
    }
    auto* panel = o.getComponent<Panel>();
    // Taken before the entry is appended, so the size is the position the entry is about to get.
    table.index[&o] = static_cast<int>(table.list.size());
    table.list.push_back({{"path", objectPath(o)},
                          {"parent", parent},
                          {"rect", inWindowPixels(rectTransform->canvasRect(), fit)},
                          {"button", o.getComponent<Button>() != nullptr},
                          {"modal", panel && panel->modal && panel->isActiveAndEnabled()}});
    return true;
  });
  return table;
}

nlohmann::json drawList(const FrameLayers& layers, const ObjectTable& objects,
                        const CanvasFit& fit) {
  nlohmann::json list = nlohmann::json::array();
  // Placements are matched to items by position, and there may be fewer of them than items, hence
  // the bounds checks below.
  for (size_t i = 0; i < layers.items.size(); ++i) {
    const UiItem& item = layers.items[i];
    // An item whose object is not in the table gets -1, the same mark as an object without a
    // parent.
    auto owner = objects.index.find(item.object);
    nlohmann::json entry{{"kind", kindName(item.kind)},
                         {"object", owner == objects.index.end() ? -1 : owner->second},
                         {"rect", inWindowPixels(item.rect, fit)},
                         {"color", {item.color.r, item.color.g, item.color.b, item.color.a}}};
    if (item.kind == UiItem::Kind::Picture) {
      entry["sprite"] = item.sprite;
      entry["missing"] = i < layers.placements.size() && layers.placements[i].missingPicture;
    } else if (item.kind == UiItem::Kind::Text) {
      entry["text"] = item.text;
      // Counts every item, not just the texts, and starts at one: a text at position 4 has mask 5,
      // and none has 0.
      entry["mask"] = i + 1;
      // Without a placement both keys are absent, so a reader must treat them as optional.
      if (i < layers.placements.size()) {
        entry["drawn"] = inWindowPixels(layers.placements[i].drawn, fit);
        entry["splitsWord"] = layers.placements[i].splitsWord;
      }
    }
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace

std::filesystem::path besideScreenshot(const std::filesystem::path& png,
                                       const std::string& suffix) {
  std::filesystem::path beside = png;
  // Only the last extension goes: "a.b.png" with ".ui.json" gives "a.b.ui.json". The suffix is
  // joined with +=, since / would start a new path component.
  beside.replace_extension();
  beside += suffix;
  return beside;
}

bool writeScreenshot(const World& world, const FrameLayers& layers,
                     const std::filesystem::path& png, std::string& why) {
  // One fit, made from the size of the drawn layers, serves both the tree and the draw list, so
  // their boxes line up with the pixels of the images.
  CanvasFit fit = CanvasFit::inWindow(layers.width, layers.height);
  ObjectTable objects = interfaceTree(world, fit);
  nlohmann::json tree{{"scene", world.sceneIndex()},
                      {"time", world.time()},
                      {"width", layers.width},
                      {"height", layers.height},
                      {"canvas", {fit.x, fit.y, fit.width, fit.height}},
                      {"objects", objects.list},
                      {"items", drawList(layers, objects, fit)}};
  // Stops at the first image that fails, with its reason in `why`; images already written stay on
  // disk, and the tree is not written.
  if (!savePng(layers.frame, layers.width, layers.height, png, true, why) ||
      !savePng(layers.backdrop, layers.width, layers.height, besideScreenshot(png, ".backdrop.png"),
               true, why) ||
      !savePng(layers.textMask, layers.width, layers.height, besideScreenshot(png, ".text.png"),
               true, why))
    return false;
  std::filesystem::path json = besideScreenshot(png, ".ui.json");
  std::ofstream out(json);
  out << tree.dump() << '\n';
  // A failed open leaves the stream in a failed state and the write then does nothing, so this
  // test catches that too.
  if (!out) {
    why = "the interface tree " + json.string() + " could not be written";
    return false;
  }
  return true;
}

}  // namespace varnok
