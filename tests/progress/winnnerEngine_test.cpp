// The cup winner screen on a small scene built here: the win is reported and stored only upward,
// the trophy of the cup shows, and the screen offers the next cup or, after the last, the same.
#include "progress/winnnerEngine.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"

namespace varnok::menutest {
namespace {

class WinnerScreen : public MenuTest {
 protected:
  WinnerScreen() { startPlayers(); }

  winnnerEngine& openScreen(int cup) {
    utilityEngine::cup = cup;
    loading = object("PanelLoading");
    auto* screen = object("Winner")->addComponent<winnnerEngine>();
    screen->panelLoading = loading;
    screen->imageTrophy = image("ImageTrophy");
    for (int i = 1; i <= 9; ++i) screen->trophies.push_back("trophy-" + std::to_string(i));
    screen->btnAgain = &button("BtnAgain")->gameObject();
    screen->btnNext = &button("BtnNext")->gameObject();
    frame();
    return *screen;
  }

  GameObject* loading = nullptr;
};

TEST_F(WinnerScreen, RecordsTheWinOnlyUpwardAndOffersTheNextCupWhileThereIsOne) {
  struct Case {
    const char* stored;
    int cup;
    int gameWinAfter;
    bool next;
  };
  const Case cases[] = {
      {"{}", 1, 1, true},
      {R"({"GAMEWIN":5})", 3, 5, true},
      {R"({"GAMEWIN":5})", 6, 6, true},
      {R"({"GAMEWIN":8})", 9, 9, false},
      {R"({"GAMEWIN":9})", 9, 9, false},
      {R"({"GAMEWIN":-4})", 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " cup " + std::to_string(c.cup));
    writeStore(c.stored);
    winnnerEngine& screen = openScreen(c.cup);
    EXPECT_EQ(storedOnDisk().getInt("GAMEWIN", -1), c.gameWinAfter);
    EXPECT_EQ(screen.imageTrophy->sprite, "trophy-" + std::to_string(c.cup));
    EXPECT_EQ(screen.btnNext->activeSelf(), c.next);
    EXPECT_EQ(screen.btnAgain->activeSelf(), !c.next);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(analyticsNames().back(), "eventWinGame" + std::to_string(c.cup));
    EXPECT_TRUE(analytics->events().back().params.empty());
    EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"winner"});
  }
}

TEST_F(WinnerScreen, EachWayOnStartsItsCupOnce) {
  struct Case {
    const char* action;
    int cupWon;
    int cupAfter;
    int scene;  // the first game of that cup, or the home menu
  };
  const Case cases[] = {
      {"actionPlayNextNewGame", 3, 4, 37},
      {"actionPlayAgainNewGame", 9, 9, 84},
      {"actionPlayAgainNewGame", 2, 2, 29},
      {"actionGoHome", 5, 5, 1},
      // The next-cup button is hidden after the last cup; pressed anyway, the last cup replays.
      {"actionPlayNextNewGame", 9, 9, 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " after cup " + std::to_string(c.cupWon));
    scenes.loaded.clear();
    winnnerEngine& screen = openScreen(c.cupWon);
    PlayedSounds::get().take();
    const MethodInfo* action = TypeRegistry::global().of<winnnerEngine>()->method(c.action);
    ASSERT_NE(action, nullptr);
    action->call(&screen, {});
    action->call(&screen, {});
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});
    frame();
    EXPECT_EQ(utilityEngine::cup, c.cupAfter);
    EXPECT_EQ(scenes.loaded, std::vector<int>{c.scene});
  }
}

TEST_F(WinnerScreen, RateOpensTheStorePageWithoutAClick) {
  winnnerEngine& screen = openScreen(4);
  PlayedSounds::get().take();
  screen.actionRate();
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://store.test/app"});
  EXPECT_TRUE(PlayedSounds::get().take().empty());
}

}  // namespace
}  // namespace varnok::menutest
