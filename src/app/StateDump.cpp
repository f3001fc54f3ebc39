// Builds the dump in its fixed key order. A section nobody supplies shows empty, so tools can rely
// on every key being present; the game's sections come from registerDumpSections.
#include "app/StateDump.hpp"

#include <cmath>
#include <map>

#include "platform/audio/PlayedSounds.hpp"
#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

// The fallback has the same JSON type whichever scene is loaded: a list for bodies, a closed popup
// with its keys in place, and {} for other names.
DumpJson defaultSection(const std::string& name) {
  if (name == "bodies") return DumpJson::array();
  if (name == "popup")
    return {{"open", false}, {"title", ""}, {"text", ""}, {"button", ""}, {"canClose", false}};
  return DumpJson::object();
}

// A function-local static is built on first use, so a provider may register even during static
// initialisation. The map is shared by the whole process, not kept per World.
std::map<std::string, std::function<DumpJson(World&)>>& providers() {
  static std::map<std::string, std::function<DumpJson(World&)>> p;
  return p;
}

DumpJson section(const std::string& name, World& world) {
  auto it = providers().find(name);
  return it == providers().end() ? defaultSection(name) : it->second(world);
}

// Four plain numbers make a JSON array, so opaque red at full scale 1 reads [1, 0, 0, 1].
DumpJson colorJson(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void StateDump::setSection(const std::string& name, std::function<DumpJson(World&)> provider) {
  // Registering a name again replaces its provider. Whatever a provider captures must outlive its
  // last use here, since entries are not removed.
  providers()[name] = std::move(provider);
}

DumpJson StateDump::interfaceObjects(World& world) {
  DumpJson list = DumpJson::array();
  world.visitAll([&](GameObject& o) {
    if (!o.getComponent<RectTransform>()) return;
    DumpJson entry{{"path", objectPath(o)}, {"name", o.name()}, {"active", o.activeInHierarchy()}};
    auto* label = o.getComponent<Label>();
    auto* image = o.getComponent<Image>();
    auto* input = o.getComponent<InputField>();
    // With both a label and an input field, the label's text wins.
    if (label) entry["text"] = label->text;
    else if (input) entry["text"] = input->text();
    // An image's colour takes precedence over a label's: an object with both shows the label's
    // text beside the image's colour.
    if (image) {
      if (!image->sprite.empty()) entry["sprite"] = image->sprite;
      entry["color"] = colorJson(image->color);
      if (image->filled) entry["fill"] = image->fillAmount;
    } else if (label) {
      entry["color"] = colorJson(label->color);
    }
    list.push_back(std::move(entry));
  });
  return list;
}

DumpJson StateDump::capture(World& world) {
  DumpJson d;
  d["scene"] = world.sceneIndex();
  d["frame"] = world.frameCount();
  // Summed frame times carry float noise; nine decimals keep the clock readable.
  d["time"] = std::round(world.time() * 1e9) / 1e9;
  d["timeScale"] = world.timeScale();
  // DumpJson keeps insertion order, so the order of these assignments is the order of keys in the
  // output.
  for (const char* name : {"run", "board", "flags", "duel", "profile"})
    d[name] = section(name, world);
  d["objects"] = interfaceObjects(world);
  d["bodies"] = section("bodies", world);
  d["popup"] = section("popup", world);
  d["sounds"] = PlayedSounds::get().take();
  return d;
}

}  // namespace varnok
