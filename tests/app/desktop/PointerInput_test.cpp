// The window's events as the game gets them: a mouse click and a finger's tap land on the
// button drawn under them through the letterbox, a drag reaches the game's pointer from start
// to end, and typing goes into the input field that was pressed. In the process, on SDL's
// offscreen driver.
#include <SDL.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/desktop/DesktopFrontEnd.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

// Writes down where the game's pointer went down and came up.
class PointerProbe : public Component {
 public:
  std::vector<Vec2> downs, ups;
  void Update() override {
    if (world().input().pointerDown()) downs.push_back(world().input().pointerPosition());
    if (world().input().pointerUp()) ups.push_back(world().input().pointerPosition());
  }
};

class WindowEvents : public ::testing::Test {
 protected:
  WindowEvents() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    registerUiTypes();
    frontEnd_ =
        std::make_unique<DesktopFrontEnd>(assets_.path(), WindowSettings{}, std::nullopt, false);
    world.addSystem(&router_);
    world.addSystem(frontEnd_.get());
    probe = world.createObject("Probe")->addComponent<PointerProbe>();
    GameObject* play = control("Play", {540, 400, 600, 200});
    play->addComponent<Image>();
    play->addComponent<Button>()->addListener([this] { ++presses; });
    name = control("Name", {540, 1200, 600, 120})->addComponent<InputField>();
    name->characterLimit = 8;
  }
  ~WindowEvents() override {
    world.removeSystem(frontEnd_.get());
    frontEnd_.reset();
    SDL_Quit();
  }
  GameObject* control(const char* n, Rect r) {
    GameObject* o = world.createObject(n);
    o->addComponent<RectTransform>()->size = {r.width, r.height};
    o->transform().setLocalPosition({r.x, r.y, 0});
    return o;
  }
  // The window is 540 x 960: a canvas point is at half its coordinates, y from the top.
  static void mouse(Uint32 type, float canvasX, float canvasY) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(canvasX / 2);
      e.motion.y = static_cast<int>(960 - canvasY / 2);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(canvasX / 2);
      e.button.y = static_cast<int>(960 - canvasY / 2);
    }
    SDL_PushEvent(&e);
  }
  // One frame as the desktop loop runs it: the window's events, then the world's frame.
  void frame() {
    frontEnd_->pumpEvents(world);
    world.runFrame(1.0 / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  platformtest::TempDir assets_;
  World world;
  PointerRouter router_;
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
  PointerProbe* probe = nullptr;
  InputField* name = nullptr;
  int presses = 0;
};

TEST_F(WindowEvents, AClickAndATapPressTheButtonDrawnUnderThem) {
  mouse(SDL_MOUSEBUTTONDOWN, 540, 400);
  mouse(SDL_MOUSEBUTTONUP, 540, 400);
  frames(3);
  EXPECT_EQ(presses, 1);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // beside the button
  mouse(SDL_MOUSEBUTTONUP, 100, 100);
  frames(3);
  EXPECT_EQ(presses, 1);

  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 4;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = (960 - 200) / 960.0f;
  SDL_PushEvent(&touch);
  touch.type = SDL_FINGERUP;
  SDL_PushEvent(&touch);
  frames(3);
  EXPECT_EQ(presses, 2);
}

TEST_F(WindowEvents, ADragReachesTheGamesPointerFromItsStartToItsEnd) {
  mouse(SDL_MOUSEBUTTONDOWN, 540, 300);
  frame();
  mouse(SDL_MOUSEMOTION, 540, 500);
  frame();
  mouse(SDL_MOUSEBUTTONUP, 540, 700);
  frames(2);
  ASSERT_EQ(probe->downs.size(), 1u);
  ASSERT_EQ(probe->ups.size(), 1u);
  EXPECT_NEAR(probe->downs[0].y, 300, 2);
  EXPECT_NEAR(probe->ups[0].x, 540, 2);
  EXPECT_NEAR(probe->ups[0].y, 700, 2);
}

TEST_F(WindowEvents, TypingGoesIntoThePressedInputFieldUntilEnter) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "Zoë", sizeof text.text.text);
  SDL_PushEvent(&text);
  frame();
  EXPECT_EQ(name->text(), "") << "no field has the keyboard yet";

  mouse(SDL_MOUSEBUTTONDOWN, 540, 1200);
  mouse(SDL_MOUSEBUTTONUP, 540, 1200);
  frame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_PushEvent(&text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&key);
  SDL_PushEvent(&text);
  key.key.keysym.sym = SDLK_RETURN;
  SDL_PushEvent(&key);
  SDL_PushEvent(&text);
  frame();
  EXPECT_EQ(name->text(), "ZoZoë") << "ë went with the backspace; nothing after Enter";
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace varnok
