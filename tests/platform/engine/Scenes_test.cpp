// Scene loads by build index: at the end of the frame or at once, replacing everything not kept
// across loads; a refused scene keeps the current one; singletons keep the first instance.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/Singleton.hpp"

namespace varnok::enginetest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ScenesTest : public EngineTest {
 protected:
  // Scenes here are functions that fill the world, keyed by build index, so no files are involved.
  // An index without a builder is refused; tests add further ones before loading them.
  ScenesTest() {
    scenes.builders[1] = [](World& w) {
      w.createObject("Arena")->addComponent<Probe>();
      w.createObject("Score")->addComponent<Probe>();
    };
    scenes.builders[2] = [](World& w) { w.createObject("Court")->addComponent<Probe>(); };
    world->setSceneSource(&scenes);
  }
  FunctionScenes scenes;
};

TEST_F(ScenesTest, ALoadAskedForInAFrameHappensAtItsEndAndKeepsOnlyMarkedObjects) {
  ASSERT_TRUE(world->loadSceneNow(1));
  GameObject* runner = world->createObject("Runner");
  runner->addComponent<Probe>();
  world->keepAcrossLoads(*runner);
  world->createObject("Runner child", &runner->transform())->addComponent<Probe>();
  frames(1);
  journal.take();

  world->loadScene(2);
  EXPECT_TRUE(world->sceneLoadPending());
  EXPECT_EQ(world->sceneIndex(), 1);
  frames(1);
  EXPECT_THAT(journal.take(),
              ElementsAre("Arena.Update", "Score.Update", "Runner.Update", "Runner child.Update",
                          "Arena.OnDisable", "Arena.OnDestroy", "Score.OnDisable",
                          "Score.OnDestroy", "Court.Awake", "Court.OnEnable"));
  EXPECT_FALSE(world->sceneLoadPending());
  EXPECT_EQ(world->sceneIndex(), 2);
  EXPECT_EQ(world->find("Arena"), nullptr);
  EXPECT_EQ(world->find("Runner/Runner child")->transform().parent(), &runner->transform());
  EXPECT_EQ(world->objectCount(), 3u);
}

TEST_F(ScenesTest, AKeptChildLeavesItsParentAndSurvives) {
  ASSERT_TRUE(world->loadSceneNow(1));
  GameObject* arena = world->find("Arena");
  arena->transform().setLocalPosition({0, 5, 0});
  GameObject* flag = world->createObject("Flag", &arena->transform());
  flag->transform().setLocalPosition({1, 0, 0});
  // Keeping a child detaches it at once without moving it: parent (0, 5, 0) plus local (1, 0, 0)
  // gives the world position (1, 5, 0) checked below.
  world->keepAcrossLoads(*flag);
  EXPECT_EQ(flag->transform().parent(), nullptr);
  EXPECT_EQ(flag->transform().position(), (Vec3{1, 5, 0}));

  ASSERT_TRUE(world->loadSceneNow(2));
  EXPECT_EQ(world->find("Flag"), flag);
  EXPECT_EQ(world->find("Arena"), nullptr);
}

TEST_F(ScenesTest, ALoadReplacesTemplatesUnlessTheyAreKept) {
  // Held by reference, because the load destroys this template and a plain pointer could not be
  // asked whether its object still exists.
  ObjectRef dropped(world->createTemplate("Dropped"));
  GameObject* kept = world->createTemplate("Kept");
  world->keepAcrossLoads(*kept);
  ASSERT_TRUE(world->loadSceneNow(2));
  EXPECT_FALSE(dropped);
  EXPECT_EQ(world->object(kept->id()), kept);
  EXPECT_TRUE(kept->isTemplate());
}

TEST_F(ScenesTest, ARefusedSceneKeepsTheCurrentOne) {
  ASSERT_TRUE(world->loadSceneNow(1));
  EXPECT_EQ(world->lastSceneError(), "");
  journal.take();

  EXPECT_FALSE(world->loadSceneNow(7));
  EXPECT_THAT(world->lastSceneError(), HasSubstr("scenes/7.json"));
  world->loadScene(8);
  frames(1);
  EXPECT_THAT(world->lastSceneError(), HasSubstr("scenes/8.json"));
  EXPECT_THAT(journal.take(),
              ElementsAre("Arena.Start", "Score.Start", "Arena.Update", "Score.Update"));
  EXPECT_EQ(world->sceneIndex(), 1);
  EXPECT_NE(world->find("Arena"), nullptr);

  ASSERT_TRUE(world->loadSceneNow(2));
  EXPECT_EQ(world->lastSceneError(), "");  // a good load clears the last complaint
}

TEST_F(ScenesTest, WithoutASceneSourceNothingLoads) {
  world->setSceneSource(nullptr);
  spawn("Stays");
  EXPECT_FALSE(world->loadSceneNow(1));
  EXPECT_FALSE(world->lastSceneError().empty());
  EXPECT_NE(world->find("Stays"), nullptr);
}

// Loads scene 5 at once from its Update in the second frame.
class ImpatientLoader : public Probe {
 public:
  // Calls the base first, so the journal has this update ahead of what the load causes. The frame
  // check makes the load happen once.
  void Update() override {
    Probe::Update();
    if (world().frameCount() == 2) world().loadSceneNow(5);
  }
};

TEST_F(ScenesTest, ALoadAtOnceFromAnUpdateLeavesEveryKeptComponentOneUpdate) {
  // Without a Probe, so the new scene adds nothing to the journal.
  scenes.builders[5] = [](World& w) { w.createObject("Bare court"); };
  GameObject* loader = world->createObject("Loader");
  loader->addComponent<ImpatientLoader>();
  world->keepAcrossLoads(*loader);
  spawn("Doomed");
  GameObject* kept = world->createObject("Kept");
  kept->addComponent<Probe>();
  world->keepAcrossLoads(*kept);
  frames(1);
  journal.take();

  frames(1);
  // Doomed comes after Loader in order and goes before its turn, while Kept still gets exactly one
  // update even though the objects changed mid-pass.
  EXPECT_THAT(journal.take(),
              ElementsAre("Loader.Update", "Doomed.OnDisable", "Doomed.OnDestroy", "Kept.Update"));
  EXPECT_EQ(world->sceneIndex(), 5);
}

// A long-lived player: the first instance stays across loads, any later one removes itself.
class MusicPlayer : public Probe {
 public:
  // Shared by all instances and not tied to a world. The first to wake claims it; adoptSingleton
  // returns false for a later one and has its object destroyed.
  inline static Handle<MusicPlayer> instance;
  void Awake() override {
    Probe::Awake();
    isInstance = adoptSingleton(instance, *this);
  }
  bool isInstance = false;
};

TEST_F(ScenesTest, ASecondSingletonDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
  scenes.builders[3] = [](World& w) { w.createObject("Music 3")->addComponent<MusicPlayer>(); };
  scenes.builders[4] = [](World& w) { w.createObject("Music 4")->addComponent<MusicPlayer>(); };
  ASSERT_TRUE(world->loadSceneNow(3));
  MusicPlayer* first = MusicPlayer::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isInstance);
  EXPECT_TRUE(first->gameObject().keptAcrossLoads());
  frames(1);
  journal.take();

  ASSERT_TRUE(world->loadSceneNow(4));
  EXPECT_THAT(journal.take(), ElementsAre("Music 4.Awake", "Music 4.OnEnable"));
  EXPECT_EQ(MusicPlayer::instance.get(), first);
  EXPECT_EQ(world->find("Music 4"), nullptr);
  // The duplicate is on its way out: it neither starts nor updates before it goes.
  frames(1);
  EXPECT_THAT(journal.take(),
              ElementsAre("Music 3.Update", "Music 4.OnDisable", "Music 4.OnDestroy"));

  ASSERT_TRUE(world->loadSceneNow(3));
  frames(1);
  EXPECT_EQ(MusicPlayer::instance.get(), first);
  EXPECT_EQ(world->objectCount(), 1u);  // the newcomer of scene 3 only woke to leave
}

}  // namespace
}  // namespace varnok::enginetest
