// The home menu on a small scene built here: its first frame (version, panels, sound buttons,
// rating prompt), the sound switch with the master volume, the rating answers and the ways out.
#include "flow/mainEngine.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"

namespace varnok::menutest {
namespace {

class HomeMenu : public MenuTest {
 protected:
  // The run state and the sound player must exist before a menu is opened, since its actions build
  // runs and play clicks through them.
  HomeMenu() { startPlayers(); }

  // Stands for one visit to the home menu. A further call adds a second set of objects with the
  // same names and leaves the old ones in the world, so tests read the panels through the returned
  // menu and not by name.
  mainEngine& openMenu() {
    auto* menu = object("Menu")->addComponent<mainEngine>();
    menu->panelLoading = object("PanelLoading");
    menu->panelRate = object("PanelRate");
    menu->panelPractice = object("PanelPractice");
    menu->panelTrophy = object("PanelTrophy");
    menu->panelCompetition = object("PanelCompetition");
    menu->textVersion = label("TextVersion");
    menu->btnSoundOn = &button("BtnSoundOn")->gameObject();
    menu->btnSoundOff = &button("BtnSoundOff")->gameObject();
    // The fields have to be filled before this frame, in which the menu starts up and sets its
    // panels and sound buttons.
    frame();
    return *menu;
  }
  // activeSelf() looks at the object's own flag and ignores parents, which is enough here because
  // openMenu() creates these objects without a parent.
  static bool visible(const ObjectRef& o) { return o->activeSelf(); }
};

TEST_F(HomeMenu, FirstFrameShowsTheVersionAndClosesEveryPanel) {
  // A count of 1 keeps the rating prompt out of the way, so tests that are not about the prompt
  // store it first.
  writeStore(R"({"GAMEOPENCOUNT":1})");
  mainEngine& menu = openMenu();
  EXPECT_EQ(menu.textVersion->text, "1.2.3");
  // object() creates the panels active, so finding them closed is the menu's own doing.
  for (const ObjectRef* panel : {&menu.panelLoading, &menu.panelRate, &menu.panelPractice,
                                 &menu.panelTrophy, &menu.panelCompetition})
    EXPECT_FALSE(visible(*panel)) << (*panel)->name();
  EXPECT_FALSE(menu.paused);
  EXPECT_TRUE(PlayedSounds::get().take().empty());
}

// The open screen is carried from one menu to the next by the static lastPractice. Opening
// practice sets it, the second and third menus show the panel, and closing it on the third clears
// it for the fourth.
TEST_F(HomeMenu, ThePracticeScreenIsOpenAgainWhenThePlayerComesBackFromPractice) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  openMenu().actionPracticeMode(true);
  EXPECT_TRUE(mainEngine::lastPractice);
  EXPECT_TRUE(visible(openMenu().panelPractice));
  mainEngine& again = openMenu();
  again.actionPracticeMode(false);
  EXPECT_FALSE(visible(openMenu().panelPractice));
}

TEST_F(HomeMenu, SoundButtonsAndMasterVolumeFollowTheStoredPreference) {
  struct Case {
    const char* stored;
    bool on;
  };
  // A missing Sound key means on, so the first case expects the same as a stored 1.
  const Case cases[] = {{R"({"GAMEOPENCOUNT":1})", true},
                        {R"({"GAMEOPENCOUNT":1,"Sound":1})", true},
                        {R"({"GAMEOPENCOUNT":1,"Sound":0})", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    writeStore(c.stored);
    // The start-up scene silences everything until a menu applies the preference.
    AudioBackend::current().setMasterVolume(0);
    mainEngine& menu = openMenu();
    EXPECT_EQ(visible(menu.btnSoundOn), c.on);
    EXPECT_EQ(visible(menu.btnSoundOff), !c.on);
    EXPECT_EQ(AudioBackend::current().masterVolume(), c.on ? 1.0f : 0.0f);
    // In the first case the file had no Sound key, so the 1 read here was written and flushed by
    // opening the menu.
    EXPECT_EQ(storedOnDisk().getInt("Sound", -1), c.on ? 1 : 0);
  }
}

TEST_F(HomeMenu, PressingTheSoundButtonSilencesAtOnceAndTheNextStartStaysSilent) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  mainEngine& menu = openMenu();
  // The action is named after the button pressed, not after its effect: actionSoundOn() mutes and
  // actionSoundOff() brings the sound back.
  menu.actionSoundOn();
  EXPECT_EQ(AudioBackend::current().masterVolume(), 0.0f);
  EXPECT_FALSE(visible(menu.btnSoundOn));
  EXPECT_TRUE(visible(menu.btnSoundOff));
  EXPECT_EQ(storedOnDisk().getInt("Sound", -1), 0);
  EXPECT_TRUE(PlayedSounds::get().take().empty()) << "the sound switch makes no click";

  // Reopening the store drops what was in memory, so the next menu can know the choice just from
  // the file.
  openStore();
  // A new start begins silent, and the menu must leave it so here instead of raising the volume.
  AudioBackend::current().setMasterVolume(0);
  mainEngine& next = openMenu();
  EXPECT_EQ(AudioBackend::current().masterVolume(), 0.0f);
  next.actionSoundOff();
  EXPECT_EQ(AudioBackend::current().masterVolume(), 1.0f);
  EXPECT_EQ(storedOnDisk().getInt("Sound", -1), 1);
}

// The prompt needs a count divisible by three and a RATEUS other than 1. Showing it raises the
// count by one, from 3 to 4 or from 9 to 10; with RATEUS at 1 the count stays at 3.
TEST_F(HomeMenu, TheRatingPromptShowsOnEveryThirdCountUntilThePlayerAgrees) {
  struct Case {
    const char* stored;
    bool prompt;
    int countAfter;
  };
  const Case cases[] = {
      {R"({"GAMEOPENCOUNT":1})", false, 1},
      {R"({"GAMEOPENCOUNT":2})", false, 2},
      {R"({"GAMEOPENCOUNT":3})", true, 4},
      {R"({"GAMEOPENCOUNT":4})", false, 4},
      {R"({"GAMEOPENCOUNT":6})", true, 7},
      {R"({"GAMEOPENCOUNT":3,"RATEUS":1})", false, 3},
      {R"({"GAMEOPENCOUNT":9,"RATEUS":0})", true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    writeStore(c.stored);
    // The prompt's visibility and the raised count are settled in the menu's first frame, before
    // any answer is given.
    EXPECT_EQ(visible(openMenu().panelRate), c.prompt);
    EXPECT_EQ(storedOnDisk().getInt("GAMEOPENCOUNT", -1), c.countAfter);
    // Back from a game in the same start: the raised count keeps the prompt away.
    EXPECT_FALSE(visible(openMenu().panelRate));
  }
  // All cases share one sink, so this covers the whole table: showing the prompt reports nothing
  // until the player answers.
  EXPECT_TRUE(analytics->events().empty());
}

TEST_F(HomeMenu, YesStoresTheAnswerReportsShowThenYesAndOpensTheStorePage) {
  writeStore(R"({"GAMEOPENCOUNT":3})");
  mainEngine& menu = openMenu();
  menu.actionYESRate();
  EXPECT_FALSE(visible(menu.panelRate));
  EXPECT_EQ(analyticsNames(), (std::vector<std::string>{"eventRateShow", "eventRateYes"}));
  EXPECT_EQ(storedOnDisk().getInt("RATEUS", 0), 1);
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://store.test/app"});
  // One press makes one click, although it both stores the answer and opens the store.
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});

  // At 6 the prompt would be due again; the stored yes is what holds it back.
  writeStore(R"({"GAMEOPENCOUNT":6,"RATEUS":1})");
  EXPECT_FALSE(visible(openMenu().panelRate));
}

TEST_F(HomeMenu, NoClosesThePromptAndReportsOnlyTheNo) {
  writeStore(R"({"GAMEOPENCOUNT":3})");
  mainEngine& menu = openMenu();
  menu.actionNoRate();
  EXPECT_FALSE(visible(menu.panelRate));
  EXPECT_EQ(analyticsNames(), std::vector<std::string>{"eventRateNo"});
  // Because a no leaves no key behind, the prompt is due again when the count reaches the next
  // multiple of three, here 6.
  EXPECT_FALSE(storedOnDisk().hasKey("RATEUS"));
  EXPECT_TRUE(links.opened.empty());
}

TEST_F(HomeMenu, StartingTheCupShowsTheLoadingPanelAndIgnoresFurtherPresses) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  utilityEngine::cup = 3;
  mainEngine& menu = openMenu();
  menu.actionStartGame();
  EXPECT_TRUE(menu.paused);
  EXPECT_TRUE(visible(menu.panelLoading));
  // The first press set paused, which makes the menu drop this one: the sound list below holds a
  // single click.
  menu.actionStartGame();
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});
  // The scene is loaded during the next frame and not inside the press, which is why the loading
  // panel could be checked above.
  frame();
  // Cup 3 opens with catalogue game 20, played by scene 13.
  EXPECT_EQ(scenes.loaded, std::vector<int>{13});
  // run is still usable after the load because the run state outlives scene changes. A cup has ten
  // games.
  EXPECT_EQ(run->gameList.size(), 10u);
}

TEST_F(HomeMenu, TheOnlineSectionIsRememberedForTheNextStart) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  mainEngine& menu = openMenu();
  menu.actionGoMultiHome();
  EXPECT_TRUE(visible(menu.panelLoading));
  EXPECT_TRUE(utilityEngine::isMultiplayerMode);
  // Read from the open store and not from disk: the section is not flushed on its own but waits
  // for the next flush.
  EXPECT_EQ(prefs->getInt("GAMEMULTIPLAYER", 0), 1);
  frame();
  EXPECT_EQ(scenes.loaded, std::vector<int>{33});
}

TEST_F(HomeMenu, StoreButtonsOpenTheirLinksWithAClickAndTheDirectRateWithout) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  mainEngine& menu = openMenu();
  menu.actionMoreGames();
  menu.actionRateManual();
  EXPECT_EQ(PlayedSounds::get().take(), (std::vector<std::string>{"menu", "menu"}));
  // This call opens the link without a click. take() above emptied the list, so the check that
  // follows sees this call alone.
  menu.actionRate(true);
  EXPECT_TRUE(PlayedSounds::get().take().empty());
  EXPECT_EQ(links.opened,
            (std::vector<std::string>{"https://store.test/more", "https://store.test/app",
                                      "https://store.test/app"}));
}

TEST_F(HomeMenu, AStoreButtonShowsTheLoadingPanelForAMomentAsItsSign) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  mainEngine& menu = openMenu();
  menu.actionMoreGames();
  EXPECT_TRUE(visible(menu.panelLoading)) << "the tap shows at once";
  double shownAt = world->time();
  // The limit of 600 frames, ten seconds of world time, ends the loop if the panel stays open, and
  // the check below then fails instead of the test hanging.
  for (int i = 0; i < 600 && visible(menu.panelLoading); ++i) frame();
  EXPECT_FALSE(visible(menu.panelLoading)) << "and goes again";
  // The panel can close only on a frame boundary; 0.05 s allows for three frames of 1/60 s.
  EXPECT_NEAR(world->time() - shownAt, mainEngine::kStoreOpeningSeconds, 0.05);
}

TEST_F(HomeMenu, PanelButtonsOpenAndCloseTheirPanelsWithAClick) {
  writeStore(R"({"GAMEOPENCOUNT":1})");
  mainEngine& menu = openMenu();
  menu.actionTrophyPanel(true);
  menu.actionCompetitionPanel(true);
  // Opening one panel does not close the other: both are up at once.
  EXPECT_TRUE(visible(menu.panelTrophy) && visible(menu.panelCompetition));
  menu.actionTrophyPanel(false);
  menu.actionCompetitionPanel(false);
  EXPECT_FALSE(visible(menu.panelTrophy) || visible(menu.panelCompetition));
  EXPECT_EQ(PlayedSounds::get().take().size(), 4u);
}

}  // namespace
}  // namespace varnok::menutest
