// Where each navigation action leads: run starts, the next game by mode, play again, reload,
// the fixed destinations and the store links, in a world whose scenes only record their index.
#include "flow/navigationEngine.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowFixture.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok::flowtest {
namespace {

using Navigation = FlowTest;

// Actions ask for a scene, and afterFrame() runs a frame and gives the scene then active. Cup 4
// starts at catalogue index 30, which is scene 37; practice index 85 is scene 74; the duel list
// starts with index 4, scene 11.
TEST_F(Navigation, RunStartsLoadTheirFirstGame) {
  utilityEngine& u = makeRunState();
  utilityEngine::cup = 4;
  navigationEngine::actionStartNewGame();
  EXPECT_EQ(afterFrame(), 37);
  navigationEngine::actionStartPracticeGame(85);
  EXPECT_EQ(afterFrame(), 74);
  EXPECT_TRUE(utilityEngine::enjoyMode);
  navigationEngine::actionStartMultiGame(57, "Bob", 3, 0, "4-17-33");
  EXPECT_EQ(afterFrame(), 11);
  EXPECT_EQ(u.gameList.size(), 3u);
  EXPECT_EQ(multiEndEngine::username, "Bob");
}

// Three requests are refused: a piece that is no number, an empty list, and index 90 when the
// catalogue ends at 89.
TEST_F(Navigation, ARunThatCannotBeBuiltLoadsNothing) {
  utilityEngine& u = makeRunState();
  navigationEngine::actionStartPracticeGame(3);
  ASSERT_EQ(afterFrame(), 10);
  navigationEngine::actionStartMultiGame(57, "Bob", 3, 0, "4-x-33");
  navigationEngine::actionStartMultiGame(57, "Bob", 3, 0, "");
  navigationEngine::actionStartPracticeGame(90);
  EXPECT_EQ(afterFrame(), 10);
  // The active scene alone would not be enough: loading scene 10 a second time would also leave 10
  // active.
  EXPECT_EQ(scenes.loaded, (std::vector<int>{10}));
  // In a practice run rank holds the catalogue index, so 3 shows that the earlier run is still in
  // place.
  EXPECT_EQ(u.getCurrentGame().rank, 3);
}

// After the last game an arcade run goes to the winner screen (2), a duel with a positive id to
// the duel's end (34), and a list with id 0 or below to the event's end (98).
TEST_F(Navigation, NextGameFollowsTheRunThenLeavesByMode) {
  struct Case {
    const char* mode;
    int id;
    std::string list;  // empty: an arcade run of cup 1
    int afterLast;
  };
  for (const Case& c : {Case{"arcade", 0, "", 2}, Case{"duel", 57, "4-17-33", 34},
                        Case{"event", 0, "4-17-33", 98}, Case{"negative id", -5, "4-17-33", 98}}) {
    SCOPED_TRACE(c.mode);
    // Each case gets a run state of its own, destroyed at the end of the loop body.
    utilityEngine& u = makeRunState();
    if (c.list.empty()) {
      ASSERT_TRUE(u.startGame());
    } else {
      ASSERT_TRUE(u.startMultiGame(c.id, "", 0, 1, c.list));
    }
    // Starts at 1 because the builder has already put the cursor on game 0; the builder is called
    // directly here and loads no scene.
    for (size_t i = 1; i < u.gameList.size(); ++i) {
      navigationEngine::actionNextGame();
      EXPECT_EQ(afterFrame(), u.gameList[i].gameSceneNumber);
      EXPECT_EQ(u.currentGame, static_cast<int>(i));
    }
    navigationEngine::actionNextGame();
    EXPECT_EQ(afterFrame(), c.afterLast);
    // Leaving the run does not move the cursor past the list; it stays on the last game.
    EXPECT_EQ(static_cast<size_t>(u.currentGame), u.gameList.size() - 1);
    world.destroy(&u.gameObject());
    // The object goes during this frame. Without it the next case's run state would find an
    // instance still in place and remove itself as a duplicate.
    afterFrame();
  }
}

TEST_F(Navigation, PlayAgainReloadsTheSameGameAndKeepsTheCursor) {
  utilityEngine& u = makeRunState();
  utilityEngine::cup = 2;
  navigationEngine::actionStartNewGame();
  navigationEngine::actionNextGame();
  navigationEngine::actionNextGame();
  // All three requests were made before this frame; the scene left active is that of the last, the
  // third game of cup 2.
  ASSERT_EQ(afterFrame(), 18);
  // A copy, so that a list rebuilt by playing again would show up as a difference.
  std::vector<varnokGame> before = u.gameList;
  navigationEngine::actionPlayAgain();
  EXPECT_EQ(afterFrame(), 18);
  EXPECT_EQ(u.currentGame, 2);
  EXPECT_EQ(u.gameList, before);
  // Catalogue index 12 at position 2 of the cup: scene 18 with seven throws and a target of 2.
  EXPECT_EQ(u.getCurrentGame(), (varnokGame{2, 18, 7, 2}));
}

// The run state exists, but its list is empty, so there is no game to play again.
TEST_F(Navigation, PlayAgainWithoutARunStaysOnTheScreen) {
  makeRunState();
  ASSERT_TRUE(world.loadSceneNow(1));
  navigationEngine::actionPlayAgain();
  EXPECT_EQ(afterFrame(), 1);
  EXPECT_EQ(scenes.loaded, (std::vector<int>{1}));
}

// No run state is created here, so the actions find no instance and must return without loading.
TEST_F(Navigation, ActionsWithoutTheRunStateLoadNothing) {
  ASSERT_TRUE(world.loadSceneNow(5));
  navigationEngine::actionStartNewGame();
  navigationEngine::actionNextGame();
  navigationEngine::actionPlayAgain();
  navigationEngine::actionStartMultiGame(57, "Bob", 3, 0, "4-17-33");
  EXPECT_EQ(afterFrame(), 5);
  // The duel state is static and could be filled even without a run state; the id still being 0
  // shows that the refused start left it alone.
  EXPECT_EQ(multiEndEngine::id, 0);
}

TEST_F(Navigation, FixedDestinations) {
  struct Case {
    void (*action)();
    int scene;
  };
  for (Case c :
       {Case{navigationEngine::actionGoHome, 1}, Case{navigationEngine::actionGoWinner, 2},
        Case{navigationEngine::actionGoMultiHome, 33}, Case{navigationEngine::actionGoMultiEnd, 34},
        Case{navigationEngine::actionGoLeaderboard, 35},
        Case{navigationEngine::actionGoMyGames, 36}, Case{navigationEngine::actionGoMyEvent, 97},
        Case{navigationEngine::actionGoEventEnd, 98}}) {
    // A frame runs after each action, so every destination is loaded and checked before the next
    // one is asked for.
    c.action();
    EXPECT_EQ(afterFrame(), c.scene);
  }
}

// Reloading scene 97 records it a second time. Scene 0 is recorded once, by the direct load, since
// the reload is ignored there.
TEST_F(Navigation, ReloadOpensTheActiveSceneAgainButNeverTheStartUp) {
  ASSERT_TRUE(world.loadSceneNow(97));
  navigationEngine::actionReloadScene();
  EXPECT_EQ(afterFrame(), 97);
  EXPECT_EQ(scenes.loaded, (std::vector<int>{97, 97}));

  ASSERT_TRUE(world.loadSceneNow(0));
  navigationEngine::actionReloadScene();
  afterFrame();
  EXPECT_EQ(scenes.loaded, (std::vector<int>{97, 97, 0}));
}

TEST_F(Navigation, StoreLinksComeFromTheConfiguration) {
  // Both values of the argument open the same link.
  navigationEngine::actionRate(true);
  navigationEngine::actionRate(false);
  navigationEngine::actionMoreGames();
  EXPECT_EQ(links.opened,
            (std::vector<std::string>{"https://store.test/app", "https://store.test/app",
                                      "https://store.test/more"}));
}

// Covers two cases: a configuration without the keys, and no configuration at all. In both the
// link opener must not be called.
TEST_F(Navigation, AMissingStoreLinkOpensNothing) {
  platformtest::LogCapture log;
  Config empty;
  Services::get().config = &empty;
  navigationEngine::actionRate(false);
  navigationEngine::actionMoreGames();
  // Besides being the second case, this takes the pointer off the local Config before that goes
  // out of scope.
  Services::get().config = nullptr;
  navigationEngine::actionRate(false);
  EXPECT_TRUE(links.opened.empty());
  // The key that was looked up must be named in the log, so that a missing setting can be found.
  EXPECT_NE(log.text().find("store_link_more"), std::string::npos);
}

TEST_F(Navigation, EveryActionIsRegisteredWithItsParameterKinds) {
  const TypeInfo* type = TypeRegistry::global().find("navigationEngine");
  ASSERT_NE(type, nullptr);
  // There is no way to create an instance: the type offers static actions alone, which are called
  // without an object.
  EXPECT_FALSE(type->create);
  const MethodInfo* multi = type->method("actionStartMultiGame");
  ASSERT_NE(multi, nullptr);
  EXPECT_TRUE(multi->isStatic);
  // The kinds have to follow the parameter order, because call() below passes its arguments by
  // position.
  EXPECT_EQ(multi->params, (std::vector<ParamKind>{ParamKind::Int, ParamKind::Text, ParamKind::Int,
                                                   ParamKind::Int, ParamKind::Text}));
  for (const char* name :
       {"actionStartNewGame", "actionStartPracticeGame", "actionNextGame", "actionPlayAgain",
        "actionGoHome", "actionGoWinner", "actionGoMultiHome", "actionGoMultiEnd",
        "actionGoLeaderboard", "actionGoMyGames", "actionGoMyEvent", "actionGoEventEnd",
        "actionReloadScene", "actionRate", "actionMoreGames"})
    EXPECT_NE(type->method(name), nullptr) << name;

  makeRunState();
  // A null object is accepted because the method is static; the result must match a direct call,
  // scene 11 for catalogue index 4.
  multi->call(nullptr, {57, "Bob", 3, 0, "4-17-33"});
  EXPECT_EQ(afterFrame(), 11);
}

}  // namespace
}  // namespace varnok::flowtest
