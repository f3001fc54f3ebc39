// The monkey player on tiny scenes built in the test: it finds a button that fails and names the
// step that pressed it, types into the field on screen, plays the same game from the same seed,
// comes back after an excursion, and ends a paused game's session all the same.
#include "MonkeySession.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/Utf8.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

using monkey::playScene;
using monkey::SessionReport;
using monkey::SessionSettings;

// Stops the game clock as soon as its scene starts, as a pause button would.
class Pauser : public Component {
 public:
  void Start() override { world().setTimeScale(0); }
};

class MonkeyOnTinyScenes : public ::testing::Test {
 protected:
  MonkeyOnTinyScenes() {
    registerUiTypes();
    scenes.builders[0] = [this](World& w) { menu(w); };
    scenes.builders[1] = [](World& w) {
      ui(w, "Elsewhere", {540, 960}, {1080, 1920}).addComponent<Label>();
    };
    scenes.builders[2] = [](World& w) {
      ui(w, "Paused", {540, 960}, {1080, 1920}).addComponent<Pauser>();
    };
    newWorld();
  }

  static GameObject& ui(World& w, const std::string& name, Vec2 center, Vec2 size,
                        GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent ? &parent->transform() : nullptr);
    o->transform().setLocalPosition({center.x, center.y, 0});
    o->addComponent<RectTransform>()->size = size;
    return *o;
  }

  // A small menu: a button that fails, one that leads to scene 1, and a name field.
  void menu(World& w) {
    GameObject& canvas = ui(w, "Canvas", {540, 960}, {1080, 1920});
    ui(w, "BtnBoom", {-300, 600}, {300, 200}, &canvas).addComponent<Button>()->addListener([] {
      throw std::runtime_error("boom");
    });
    ui(w, "BtnAway", {300, 600}, {300, 200}, &canvas).addComponent<Button>()->addListener([&w] {
      w.loadScene(1);
    });
    ui(w, "NameField", {0, -200}, {800, 150}, &canvas).addComponent<InputField>()->characterLimit =
        12;
  }

  void newWorld() {
    world.reset();
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    world->setSceneSource(&scenes);
    world->addSystem(&router);
  }

  SessionReport play(SessionSettings settings, std::vector<std::string>* actions = nullptr) {
    return playScene(*world, settings, [actions](long, int, const std::string& action) {
      if (actions) actions->push_back(action);
    });
  }

  platformtest::LogCapture log;
  enginetest::FunctionScenes scenes;
  PointerRouter router;
  std::unique_ptr<World> world;
};

TEST_F(MonkeyOnTinyScenes, FindsTheFailingButtonAndNamesTheStepThatPressedIt) {
  SessionReport report = play({.scene = 0, .seed = 7, .seconds = 30});
  ASSERT_FALSE(report.faults.empty());
  for (const monkey::Fault& f : report.faults) {
    EXPECT_NE(f.line.find("failed: boom"), std::string::npos) << f.line;
    EXPECT_GE(f.step, 1);
    EXPECT_LE(f.step, report.steps);
    EXPECT_EQ(f.scene, 0);
  }
  // A random tap may land on it too, but the taps aimed at it name it.
  EXPECT_TRUE(std::any_of(report.faults.begin(), report.faults.end(), [](const monkey::Fault& f) {
    return f.action.find("BtnBoom") != std::string::npos;
  }));
}

TEST_F(MonkeyOnTinyScenes, TypesIntoTheFieldOnScreenWithinItsLimit) {
  scenes.builders[0] = [](World& w) {
    ui(w, "NameField", {540, 960}, {800, 150}).addComponent<InputField>()->characterLimit = 12;
  };
  std::vector<std::string> actions;
  play({.scene = 0, .seed = 3, .seconds = 20}, &actions);
  long typed = std::count_if(actions.begin(), actions.end(), [](const std::string& a) {
    return a.find("on NameField, type") != std::string::npos;
  });
  EXPECT_GT(typed, 0);
  auto* field = world->find("NameField")->getComponent<InputField>();
  EXPECT_LE(utf8Length(field->text()), 12u) << field->text();
}

TEST_F(MonkeyOnTinyScenes, TheSameSeedPlaysTheSameGame) {
  std::vector<std::string> first, again, other;
  play({.scene = 0, .seed = 11, .seconds = 20}, &first);
  newWorld();
  play({.scene = 0, .seed = 11, .seconds = 20}, &again);
  newWorld();
  play({.scene = 0, .seed = 12, .seconds = 20}, &other);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(MonkeyOnTinyScenes, ComesBackToTheSceneAfterAnExcursion) {
  SessionReport report = play({.scene = 0, .seed = 5, .seconds = 60, .excursion = 4});
  EXPECT_GE(report.returns, 1);
  EXPECT_EQ(report.visited, (std::set<int>{0, 1}));
  EXPECT_GE(report.secondsInScene, 60);
  EXPECT_GT(report.seconds, report.secondsInScene);
  EXPECT_FALSE(report.cut);
}

// A stopped clock would hold the session forever: its frames count at the normal speed.
TEST_F(MonkeyOnTinyScenes, APausedGameStillEndsItsSession) {
  SessionReport report = play({.scene = 2, .seed = 1, .seconds = 10});
  EXPECT_EQ(world->timeScale(), 0);
  EXPECT_NEAR(static_cast<double>(report.frames), 10.0 * 60 / 2, 2);
}

}  // namespace
}  // namespace varnok
