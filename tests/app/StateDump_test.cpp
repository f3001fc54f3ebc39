// The state dump as tools read it: every key in its fixed order, and the interface objects
// depth first with their paths, activity, texts, sprites, colours and fills.
#include "app/StateDump.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/DumpSections.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

class Dump : public ::testing::Test {
 protected:
  Dump() {
    registerUiTypes();
    registerDumpSections();
  }

  // The RectTransform is what makes an object count as interface; one without it is left out of
  // the dump's object list. With no parent given, the object becomes a root.
  GameObject& ui(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent ? &parent->transform() : nullptr);
    o->addComponent<RectTransform>();
    return *o;
  }

  World world{WorldSettings{2.0, 0.02}};
};

TEST_F(Dump, HasEveryKeyInItsOrderAndTheClock) {
  // Three frames of 0.25 s are 0.75 s of real time; the time scale of 2 turns that into the 1.5
  // expected below.
  for (int i = 0; i < 3; ++i) world.runFrame(0.25);
  DumpJson d = StateDump::capture(world);
  std::vector<std::string> keys;
  // The keys are collected as the dump iterates them and compared as a list, so a changed order
  // fails just as a missing or extra key does.
  for (const auto& [key, value] : d.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frame", "time", "timeScale", "run", "board",
                                            "flags", "duel", "profile", "objects", "bodies",
                                            "popup", "sounds"}));
  EXPECT_EQ(d["frame"], 3);
  EXPECT_EQ(d["time"], 1.5);
  EXPECT_EQ(d["timeScale"], 2.0);
  EXPECT_TRUE(d["objects"].is_array());
  EXPECT_TRUE(d["sounds"].is_array());
  // Only the presence of these keys is checked, since the world holds no game that would give them
  // meaningful values.
  for (const char* flag : {"isGameOver", "isTimeOver", "paused"})
    EXPECT_TRUE(d["flags"].contains(flag)) << flag;
  for (const char* field : {"open", "title", "text", "button", "canClose"})
    EXPECT_TRUE(d["popup"].contains(field)) << field;
}

// Each is a component's static state in the order of its declaration, which tools read as is.
TEST_F(Dump, TheDuelStateAndTheProfileKeepTheirKeyOrder) {
  DumpJson d = StateDump::capture(world);
  auto keysOf = [](const DumpJson& section) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : section.items()) keys.push_back(key);
    return keys;
  };
  // These spellings, "shootedCount" included, are what reading tools look up, so they must not be
  // tidied here alone.
  EXPECT_EQ(keysOf(d["duel"]), (std::vector<std::string>{"id", "multiCup", "score", "shootedCount",
                                                         "multiTime", "username", "userChar"}));
  EXPECT_EQ(keysOf(d["profile"]),
            (std::vector<std::string>{"userId", "username", "point", "userChar", "myGamesCount",
                                      "bronzeCupCount", "silverCupCount", "goldCupCount",
                                      "allstarCupCount", "played", "winCount", "hasEvent"}));
}

TEST_F(Dump, ListsInterfaceObjectsDepthFirstWithWhatTheyShow) {
  world.createObject("Main Camera");  // no rect: not an interface object
  GameObject& canvas = ui("Canvas");
  GameObject& popup = ui("Popup", &canvas);
  // Only Popup is switched off, yet Message beneath it must be reported inactive too: the dump
  // gives the activity an object has within its hierarchy, not its own switch.
  popup.setActive(false);  // filled while hidden, as screens fill their rows
  ui("Message", &popup).addComponent<Label>()->text = "Ready?";
  // Bar sets everything an image can show, while Plain further down keeps the defaults. Plain must
  // therefore have no "sprite" and no "fill" key, only its white colour.
  Image* bar = ui("Bar", &canvas).addComponent<Image>();
  bar->sprite = "timer-bar";
  // The fractions used here, 0.5 and 0.25, are exact in binary, so the float values equal the
  // parsed JSON numbers without a tolerance.
  bar->color = {1, 0.5f, 0, 1};
  bar->filled = true;
  bar->fillAmount = 0.25f;
  // An input field reports its text but no colour, unlike a label.
  ui("Name", &canvas).addComponent<InputField>()->setText("Zoë");
  ui("Plain", &canvas).addComponent<Image>();

  // Depth first means that Message comes straight after its parent Popup and before Popup's
  // sibling Bar; siblings keep the order in which they were created.
  DumpJson objects = StateDump::capture(world)["objects"];
  DumpJson expected = DumpJson::parse(R"([
    {"path": "Canvas", "name": "Canvas", "active": true},
    {"path": "Canvas/Popup", "name": "Popup", "active": false},
    {"path": "Canvas/Popup/Message", "name": "Message", "active": false, "text": "Ready?", "color": [1.0, 1.0, 1.0, 1.0]},
    {"path": "Canvas/Bar", "name": "Bar", "active": true, "sprite": "timer-bar", "color": [1.0, 0.5, 0.0, 1.0], "fill": 0.25},
    {"path": "Canvas/Name", "name": "Name", "active": true, "text": "Zoë"},
    {"path": "Canvas/Plain", "name": "Plain", "active": true, "color": [1.0, 1.0, 1.0, 1.0]}])");
  EXPECT_EQ(objects, expected) << objects.dump(1);
}

}  // namespace
}  // namespace varnok
