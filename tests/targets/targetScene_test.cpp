// Targets as the game scenes place them: read from a scene file by the real loader with their
// scene values, then played with a ball made from the scene's template.
#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "targets/TargetFixture.hpp"
#include "targets/basketTrigger.hpp"
#include "targets/breakObject.hpp"
#include "targets/coverTriggerStepArray.hpp"
#include "targets/objMoveHelper.hpp"
#include "targets/stayValidTrigger.hpp"

namespace varnok::targettest {
namespace {

using platformtest::TempDir;
using platformtest::writeFile;

// Keeps a temporary asset folder with two prefabs; a test adds its scene through load and then
// plays it in the fixture's world.
class TargetScenes : public TargetTest {
 public:
  TargetScenes() {
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directories(assets / "prefabs");
    writeFile(assets / "prefabs/ball.json", R"({"objects": [{"name": "Ball", "components": [
        {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody"}]}]})");
    writeFile(assets / "prefabs/broken.json", R"({"objects": [{"name": "Broken"}]})");
  }
  // Writes scene 5 with these objects and loads it through the real loader.
  bool load(const std::string& objects) {
    // The raw string is cut in two so that the caller's objects land inside the array. Both
    // templates are declared in every scene, used or not.
    writeFile(assets / "scenes/05-test.json", R"({"scene": 5, "title": "targets",
      "templates": [{"name": "Ball", "prefab": "prefabs/ball.json"},
                    {"name": "Broken", "prefab": "prefabs/broken.json"}],
      "objects": [)" + objects + "]}");
    // Made after the scene file is written. The world receives only a plain pointer, so the
    // fixture has to keep the library for as long as the scene is in use.
    scenes = std::make_unique<SceneLibrary>(assets.path());
    world.setSceneSource(scenes.get());
    return world.loadSceneNow(5);
  }
  template <class T>
  T& component(const std::string& path) {
    GameObject* o = world.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<T>();
  }

  // Declared before scenes and therefore destroyed after it, so the folder outlasts the library
  // that reads from it.
  TempDir assets;
  std::unique_ptr<SceneLibrary> scenes;
};

TEST_F(TargetScenes, SceneValuesAreReadByName) {
  ASSERT_TRUE(load(R"(
    {"name": "Hoop", "position": [0, 3, -6]},
    {"name": "Covers", "children": [{"name": "Left"}, {"name": "Right"}]},
    {"name": "Mover", "components": [{"type": "objMoveHelper", "move": "up", "moveObject": "Hoop", "cMove": 0.1}]},
    {"name": "Cup", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "stayValidTrigger", "soundInValid": "invalid", "needDestroy": true}]},
    {"name": "Steps", "components": [{"type": "coverTriggerStepArray", "covers": ["Covers/Left", "Covers/Right"], "step": 4}]},
    {"name": "Vase", "components": [{"type": "BoxCollider"}, {"type": "breakObject", "brokenObject": "#Broken", "magnitudeCol": 6}]})"))
      << world.lastSceneError();
  auto& cup = component<stayValidTrigger>("Cup");
  // Loading alone must not create the list; the same check after the step below expects it to
  // exist.
  EXPECT_FALSE(cup.myList.exists()) << "made on the first frame";
  step();

  auto& mover = component<objMoveHelper>("Mover");
  EXPECT_EQ(mover.move, MoveStyle::up);
  // The scene gives only the name "Hoop"; the loader has turned it into a reference to the object
  // itself.
  EXPECT_EQ(mover.moveObject.get(), world.find("Hoop"));
  EXPECT_FLOAT_EQ(mover.maxY, 8);
  EXPECT_EQ(cup.soundInValid, soundsEngine::Sound::invalid);
  EXPECT_TRUE(cup.needDestroy);
  EXPECT_TRUE(cup.myList.exists());
  auto& steps = component<coverTriggerStepArray>("Steps");
  // The scene says 4, so this checks the value as the component has adjusted it, not as it was
  // read.
  EXPECT_EQ(steps.step, 3);
  ASSERT_EQ(steps.covers.size(), 2u);
  EXPECT_FALSE(steps.covers[1]->activeSelf());
  auto& vase = component<breakObject>("Vase");
  // "#Broken" names a template of the scene, not an object placed in it, so the reference must
  // lead to a pattern that can be copied.
  ASSERT_NE(vase.brokenObject.get(), nullptr);
  EXPECT_TRUE(vase.brokenObject->isTemplate());
}

TEST_F(TargetScenes, AnUnknownAxisIsRefusedWithTheObjectAndTheField) {
  EXPECT_FALSE(
      load(R"({"name": "Mover", "components": [{"type": "objMoveHelper", "move": "diagonal"}]})"));
  // Only the object's and the field's names are looked for, so the rest of the message can be
  // reworded freely.
  EXPECT_NE(world.lastSceneError().find("Mover"), std::string::npos) << world.lastSceneError();
  EXPECT_NE(world.lastSceneError().find("move"), std::string::npos) << world.lastSceneError();
}

TEST_F(TargetScenes, ABallFromTheTemplateDroppedIntoTheBasketCountsOnce) {
  ASSERT_TRUE(load(R"(
    {"name": "Basket", "position": [0, 0, 0], "children": [
        {"name": "Net", "components": [{"type": "BoxCollider", "size": [1, 0.5, 1], "isTrigger": true},
            {"type": "basketTrigger", "destroyTime": 2}]}]})"))
      << world.lastSceneError();
  // Gives the basket its first frame before the ball exists, since an earlier entry would not be
  // counted.
  step();
  GameObject* pattern = scenes->prefabTemplate(world, "prefabs/ball.json");
  ASSERT_NE(pattern, nullptr);
  GameObject* ball = world.instantiate(*pattern, {0, 2, 0}, Quat::identity());
  // Named before the first step of its fall, because the basket records what enters by name.
  ball->setName("BALL_0");
  ASSERT_TRUE(stepUntil([&] { return score() == 1; }, 100));
  EXPECT_EQ(component<basketTrigger>("Basket/Net").scoredName.names(),
            std::vector<std::string>{"BALL_0"});
  // The scene's destroyTime of 2 takes the place of the three seconds that a basketTrigger waits
  // when nothing is set.
  EXPECT_NEAR(secondsUntilGone(ball), 2.0, 1e-6);
  EXPECT_EQ(score(), 1);
}

}  // namespace
}  // namespace varnok::targettest
