// Which button a press reaches: drawing order, controls that let presses through or take them,
// disabled and inactive buttons, modal panels, and the tap rule of the pointer router.
#include "platform/ui/HitTest.hpp"

#include <initializer_list>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

class Presses : public ::testing::Test {
 protected:
  Presses() { registerUiTypes(); }

  // An interface object centred on `center` of the canvas (or of its parent's pivot).
  GameObject& ui(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent ? &parent->transform() : nullptr);
    o->transform().setLocalPosition({center.x, center.y, 0});
    o->addComponent<RectTransform>()->size = size;
    return *o;
  }

  // A button that counts its presses under its own name.
  Button& button(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    auto* b = ui(name, center, size, parent).addComponent<Button>();
    b->addListener([this, name] { ++fired[name]; });
    return *b;
  }

  std::string nameAt(Vec2 point) {
    Button* b = buttonAt(world, point);
    return b ? b->gameObject().name() : "";
  }

  World world;
  std::map<std::string, int> fired;
};

TEST_F(Presses, TheTopmostControlDecidesAndLaterSiblingsLieOnTop) {
  GameObject& canvas = ui("Canvas", {540, 960}, {1080, 1920});
  button("Back", {-40, -60}, {200, 200}, &canvas);  // (500, 900) on the canvas
  button("Front", {60, -60}, {200, 200}, &canvas);
  GameObject& card = button("Card", {200, 200}, {300, 300}).gameObject();
  button("Inner", {0, 0}, {100, 100}, &card);
  GameObject& caption = ui("Caption", {200, 200}, {300, 300});
  caption.addComponent<Label>()->text = "Play";
  GameObject& face =
      ui("Face", {0, 0}, {300, 300}, &button("Framed", {900, 1700}, {300, 300}).gameObject());
  face.addComponent<Image>();
  ui("Shield", {900, 200}, {200, 200}).addComponent<Image>();
  button("Hidden", {900, 200}, {100, 100});
  ui("Glass", {900, 1200}, {200, 200}).addComponent<Image>()->raycastTarget = false;
  button("UnderGlass", {900, 1200}, {100, 100});

  struct Case {
    Vec2 point;
    std::string button;
  };
  for (const Case& c : {
           Case{{440, 900}, "Back"},         // only the back button lies here
           Case{{550, 900}, "Front"},        // both: the later sibling is on top
           Case{{100, 100}, "Card"},         // the label above lets the press through
           Case{{200, 200}, "Inner"},        // a child is drawn above its parent
           Case{{900, 1700}, "Framed"},      // an image inside a button presses the button
           Case{{900, 200}, "Hidden"},       // drawn after the image that would shield it
           Case{{900, 1200}, "UnderGlass"},  // an image that takes no presses
           Case{{1000, 700}, ""},            // the canvas itself is no button
       }) {
    EXPECT_EQ(nameAt(c.point), c.button) << c.point.x << ", " << c.point.y;
  }
  ui("Cover", {900, 200}, {200, 200}).addComponent<Image>();
  EXPECT_EQ(nameAt({900, 200}), "") << "an image drawn above takes the press";
}

TEST_F(Presses, ADisabledButtonSwallowsThePressAndAnInactiveOneIsSkipped) {
  button("Beneath", {540, 960}, {400, 400});
  Button& off = button("Off", {540, 1060}, {200, 200});
  off.interactable = false;
  Button& gone = button("Gone", {540, 860}, {200, 200});
  gone.gameObject().setActive(false);

  EXPECT_EQ(nameAt({540, 1060}), "Off");
  EXPECT_FALSE(off.press());
  EXPECT_EQ(nameAt({540, 860}), "Beneath");
  EXPECT_FALSE(gone.press());
  EXPECT_TRUE(fired.empty());
}

TEST_F(Presses, AnOpenModalPanelLiesAboveEverythingElseButNotAboveItsOwnButtons) {
  Button& play = button("Play", {540, 300}, {400, 200});
  GameObject& popup = ui("Popup", {540, 960}, {1080, 1920});
  popup.addComponent<Panel>()->modal = true;
  Button& ok = button("Ok", {0, -660}, {200, 100}, &popup);    // over Play
  Button& ticket = button("Ticket", {540, 1800}, {400, 100});  // listed after the popup
  GameObject& confirm = ui("Confirm", {0, 0}, {600, 400}, &popup);
  confirm.addComponent<Panel>()->modal = true;
  button("Sure", {0, 0}, {200, 100}, &confirm);
  button("Behind", {0, 0}, {300, 300}, &popup);  // listed after Confirm, in the lower panel

  EXPECT_EQ(nameAt({540, 300}), "") << "the confirmation, the topmost modal, blocks Ok";
  EXPECT_EQ(nameAt({540, 960}), "Sure");
  EXPECT_EQ(nameAt({540, 1800}), "") << "a later sibling is beneath the popup";
  EXPECT_TRUE(blockedByModal(world, play));
  EXPECT_TRUE(blockedByModal(world, ticket));
  EXPECT_TRUE(blockedByModal(world, ok));

  confirm.setActive(false);
  EXPECT_EQ(nameAt({540, 300}), "Ok");
  EXPECT_EQ(nameAt({400, 300}), "") << "beside Ok the panel takes the press";
  EXPECT_EQ(nameAt({540, 960}), "Behind");
  EXPECT_FALSE(blockedByModal(world, ok));

  popup.getComponent<Panel>()->setEnabled(false);
  EXPECT_EQ(nameAt({400, 300}), "Play") << "a switched-off panel takes nothing";
  EXPECT_EQ(nameAt({540, 1800}), "Ticket");
  popup.setActive(false);
  EXPECT_FALSE(blockedByModal(world, play));
}

// Taps through the router: each queued event is taken by one frame.
class Taps : public Presses {
 protected:
  Taps() { world.addSystem(&router); }

  void tap(std::initializer_list<PointerEvent> events) {
    for (const PointerEvent& e : events) world.input().queue(e);
    for (size_t i = 0; i < events.size(); ++i) world.runFrame(1.0 / 60);
  }
  static PointerEvent down(Vec2 p) { return {PointerEvent::Kind::Down, p}; }
  static PointerEvent move(Vec2 p) { return {PointerEvent::Kind::Move, p}; }
  static PointerEvent up(Vec2 p) { return {PointerEvent::Kind::Up, p}; }

  PointerRouter router;
};

TEST_F(Taps, AButtonFiresWhenThePointerGoesDownAndUpOnIt) {
  button("Play", {540, 960}, {200, 200});
  world.input().queue(down({540, 960}));
  world.runFrame(1.0 / 60);
  EXPECT_EQ(fired["Play"], 0) << "the press alone does not fire";
  tap({up({560, 980})});
  EXPECT_EQ(fired["Play"], 1);

  tap({down({540, 960}), move({900, 100}), move({520, 940}), up({520, 940})});
  EXPECT_EQ(fired["Play"], 2) << "moving out and back before the release still taps";
}

TEST_F(Taps, NothingFiresWhenThePointerIsReleasedElsewhere) {
  button("Play", {540, 960}, {200, 200});
  button("Quit", {540, 400}, {200, 200});
  tap({down({540, 960}), up({900, 1800})});
  tap({down({900, 1800}), up({540, 960})});
  tap({down({540, 960}), up({540, 400})});
  EXPECT_TRUE(fired.empty());
}

TEST_F(Taps, ADisabledButtonOnTopKeepsTheTapFromTheOneBeneath) {
  button("Beneath", {540, 960}, {400, 400});
  button("Off", {540, 960}, {200, 200}).interactable = false;
  tap({down({540, 960}), up({540, 960})});
  EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace varnok
