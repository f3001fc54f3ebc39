// The cup choice on a small scene built here: it opens on the first cup not yet won, later cups
// are locked and cannot be started, browsing stops at both ends, and a cup starts once.
#include "progress/competitionEngine.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"

namespace varnok::menutest {
namespace {

// Checks the cup choice through what the player sees. A test writes the stored wins first, because
// openChoice builds the panel and runs the frame in which the engine starts. It then browses with
// navigation or presses start, and compares a CupShown snapshot, the loaded scenes or the sounds.
// CupShown gathers page, name, picture and flags, so one comparison covers the whole screen and a
// failure prints all of it.
struct CupShown {
  std::string page, name, picture;
  bool won, left, right, locked;
  friend bool operator==(const CupShown&, const CupShown&) = default;
  friend std::ostream& operator<<(std::ostream& out, const CupShown& c) {
    return out << c.page << " \"" << c.name << "\" " << c.picture << (c.won ? " won" : "")
               << (c.left ? " <" : "") << (c.right ? " >" : "") << (c.locked ? " locked" : "");
  }
};

class CupChoice : public MenuTest {
 protected:
  CupChoice() { startPlayers(); }

  competitionEngine& openChoice() {
    GameObject* panel = object("PanelCompetition");
    loading = object("PanelLoading", nullptr, false);
    auto* choice = panel->addComponent<competitionEngine>();
    choice->panelLoading = loading;
    for (int i = 1; i <= 9; ++i) choice->sprites.push_back("cup-" + std::to_string(i));
    choice->spriteLocked = "cup-locked";
    choice->btnGame = button("BtnCupGame", panel);
    choice->textPage = label("TextCupPage", panel);
    choice->textName = label("TextCupName", panel);
    choice->btnLeft = &button("BtnCupLeft", panel)->gameObject();
    choice->btnRight = &button("BtnCupRight", panel)->gameObject();
    choice->winSprite = object("CupWonMark", panel);
    frame();
    return *choice;
  }

  // Reads through the engine's own references and not by object name, so panels opened by earlier
  // cases under the same names cannot be mixed up.
  CupShown shown(competitionEngine& c) {
    return {c.textPage->text,          c.textName->text,        spriteOf(c.btnGame.get()),
            c.winSprite->activeSelf(), c.btnLeft->activeSelf(), c.btnRight->activeSelf(),
            c.isCurrentLocked};
  }

  GameObject* loading = nullptr;
};

TEST_F(CupChoice, OpensOnTheFirstCupNotYetWonWithTheLaterCupsLocked) {
  struct Case {
    const char* stored;
    CupShown opened;
  };
  // With n cups won the choice opens on cup n + 1, so 2 wins open 3/9. Nine wins have no next cup
  // and stay on 9/9, marked as won. A count of 42 is out of range and opens like no wins at all.
  const Case cases[] = {
      {"{}", {"1/9", "BRONZE TROPHY", "cup-1", false, false, true, false}},
      {R"({"GAMEWIN":2})", {"3/9", "GOLD TROPHY", "cup-3", false, true, true, false}},
      {R"({"GAMEWIN":9})", {"9/9", "ALLSTAR TROPHY", "cup-9", true, true, false, false}},
      {R"({"GAMEWIN":42})", {"1/9", "BRONZE TROPHY", "cup-1", false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    writeStore(c.stored);
    EXPECT_EQ(shown(openChoice()), c.opened);
  }
}

TEST_F(CupChoice, BrowsingShowsWonCupsMarkedAndLaterCupsLocked) {
  writeStore(R"({"GAMEWIN":2})");
  competitionEngine& c = openChoice();
  c.navigation(-1);
  EXPECT_EQ(shown(c), (CupShown{"2/9", "SILVER TROPHY", "cup-2", true, true, true, false}));
  c.navigation(1);
  c.navigation(1);
  EXPECT_EQ(shown(c), (CupShown{"4/9", "LOCKED", "cup-locked", false, true, true, true}));
  // Five steps lead from cup 4 to cup 9, where the right button disappears.
  for (int i = 0; i < 5; ++i) c.navigation(1);
  EXPECT_EQ(shown(c), (CupShown{"9/9", "LOCKED", "cup-locked", false, true, false, true}));
  c.navigation(1);  // no button does this; the choice stays on the last cup
  EXPECT_EQ(shown(c).page, "9/9");
  // The steps add up to 1 + 2 + 5 + 1 = 9, so the last one sounds although the choice does not
  // move.
  EXPECT_EQ(PlayedSounds::get().take().size(), 9u);
}

TEST_F(CupChoice, ALockedCupDoesNotStart) {
  competitionEngine& c = openChoice();
  c.navigation(1);
  // Empties the list of the browsing sound, so that the check at the end sees just what the start
  // press played.
  PlayedSounds::get().take();
  c.actionOpenStartGame();
  frame();
  EXPECT_TRUE(scenes.loaded.empty());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(utilityEngine::cup, 1);
  EXPECT_TRUE(PlayedSounds::get().take().empty());
}

TEST_F(CupChoice, APlayableCupStartsItsArcadeRunOnceHoweverOftenItIsPressed) {
  writeStore(R"({"GAMEWIN":5})");
  competitionEngine& c = openChoice();
  // Five wins open the choice on cup 6, and three steps back reach cup 3.
  for (int i = 0; i < 3; ++i) c.navigation(-1);
  PlayedSounds::get().take();
  c.actionOpenStartGame();
  c.actionOpenStartGame();
  EXPECT_TRUE(loading->activeSelf());
  // A single sound for two presses shows that the second was ignored. The scene is checked after
  // the next frame, when the load has been carried out.
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});
  frame();
  // Cup 3 opens with catalogue game 20, played by scene 13.
  EXPECT_EQ(utilityEngine::cup, 3);
  EXPECT_EQ(scenes.loaded, std::vector<int>{13});
  EXPECT_FALSE(utilityEngine::enjoyMode);
  EXPECT_EQ(run->gameList.size(), 10u);
}

}  // namespace
}  // namespace varnok::menutest
