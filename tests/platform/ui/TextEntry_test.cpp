// Typing into input fields as the desktop front end drives it: focus by a press, the character
// limit, backspace by whole characters, and no focus through an open modal panel.
#include "platform/ui/TextEntry.hpp"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

// Drives one TextEntry against input fields placed in a bare world and reads back what the fields
// hold. A press picks the field, type and backspace then act on the focused one, and finish ends
// the entry, so the typing tests press first. The constructor registers the UI types before a
// control is built.
class Typing : public ::testing::Test {
 protected:
  Typing() { registerUiTypes(); }
  GameObject* control(const char* name, Rect r) {
    GameObject* o = world.createObject(name);
    o->addComponent<RectTransform>()->size = {r.width, r.height};
    o->transform().setLocalPosition({r.x, r.y, 0});
    return o;
  }
  World world;
  TextEntry entry;
};

TEST_F(Typing, APressFocusesTheFieldAndTypingKeepsToItsLimit) {
  auto* name = control("Name", {540, 1000, 600, 100})->addComponent<InputField>();
  name->characterLimit = 4;
  EXPECT_FALSE(entry.press(world, {100, 100}));
  EXPECT_EQ(entry.focused(), nullptr);
  ASSERT_TRUE(entry.press(world, {540, 1000}));
  entry.type("Zo");
  entry.type("ë!");
  // The limit is used up by now: "Zo" and "ë!" make four characters, though five bytes, so nothing
  // of this is kept.
  entry.type("more");
  EXPECT_EQ(name->text(), "Zoë!");
  entry.backspace();
  // Removing single bytes would leave half of the two-byte ë behind after this second call.
  entry.backspace();
  EXPECT_EQ(name->text(), "Zo") << "ë goes as one character";
  entry.finish();
  entry.type("x");
  EXPECT_EQ(name->text(), "Zo");
}

TEST_F(Typing, AHiddenFieldLosesTheKeyboardAndAModalPanelCoversFields) {
  GameObject* field = control("Name", {540, 1000, 600, 100});
  auto* name = field->addComponent<InputField>();
  ASSERT_TRUE(entry.press(world, {540, 1000}));
  field->setActive(false);
  // The x must not reach the field, although it had the focus when it was hidden.
  entry.type("x");
  EXPECT_EQ(entry.focused(), nullptr);
  field->setActive(true);
  EXPECT_EQ(name->text(), "");

  control("Popup", {540, 960, 1080, 1920})->addComponent<Panel>()->modal = true;
  EXPECT_EQ(inputFieldAt(world, {540, 1000}), nullptr);
  // No parent is set, so this is not a child of the panel; unlike the covered field, it is created
  // after it.
  auto* inside = control("PopupField", {540, 400, 600, 100})->addComponent<InputField>();
  EXPECT_EQ(inputFieldAt(world, {540, 400}), inside);
}

}  // namespace
}  // namespace varnok
