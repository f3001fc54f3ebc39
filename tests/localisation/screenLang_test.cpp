// Screen text bindings: a screen's labels are filled by object name when its scene is created,
// and a label that cannot be found costs one debug line, never the rest of the screen.
#include <utility>
#include <vector>

#include "LocalisationFixture.hpp"
#include "localisation/mainScreenLang.hpp"
#include "localisation/multiMainScreenLang.hpp"
#include "localisation/winnerScreenLang.hpp"
#include "platform/base/DebugLog.hpp"

namespace varnok::localisationtest {
namespace {

using platformtest::LogCapture;
using BindingTest = LocalisationTest;

// The main menu's labels and their Spanish texts.
const std::vector<std::pair<std::string, std::string>> kMainMenuInSpanish = {
    {"TextLoading", "Cargando."},
    {"TextCup", "COMPETICIÓN"},
    {"TextArcade", "ARCADE"},
    {"TextTrophies", "TROFEOS"},
    {"TextMultiplayer", "MULTIJUGADOR"},
    {"TextRateText", "Te gusta jugar a Varnok Island Games?"},
    {"TextRateTitle", "VALÓRANOS"},
    {"TextRateYes", "SÍ"},
    {"TextRateNo", "NO"},
    {"TextTotalScoreTitle", "PUNTUACIÓN TOTAL"},
    {"TextShowStars", "ARCADE"},
    {"TextShowTrophies", "TROFEOS"},
};

// The lookup by object name passes over inactive objects, so switching off TextTrophies is enough
// to make its binding fail. The eleven other labels must still be filled, including those listed
// after it.
TEST_F(BindingTest, InactiveLabelKeepsItsTextWithOneDebugLineAndTheOthersAreBound) {
  startCatalogue("Spanish");
  std::vector<Label*> labels;
  for (const auto& [name, text] : kMainMenuInSpanish)
    labels.push_back(addLabel(name, "scene text", name != "TextTrophies"));

  // Starts after the catalogue and labels exist, so the lines counted below come from the binding
  // alone.
  LogCapture log;
  // Adding the component does the binding; no frame has to run.
  world->createObject("Lang")->addComponent<mainScreenLang>();

  for (size_t i = 0; i < labels.size(); ++i) {
    // Labels were pushed in table order, so the same index finds a label and its expected text.
    const auto& [name, text] = kMainMenuInSpanish[i];
    EXPECT_EQ(labels[i]->text, name == "TextTrophies" ? "scene text" : text) << name;
  }
  ASSERT_EQ(log.lines().size(), 1u);
  // The debug line has to name both the object and the key, which is what a maintainer needs to
  // find the broken pair.
  EXPECT_NE(log.text().find("\"TextTrophies\""), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("\"trophies\""), std::string::npos) << log.text();
}

TEST_F(BindingTest, ObjectWithoutALabelOrNoCatalogueIsLoggedAndSkipped) {
  world->createObject("TextLoading");  // no label on it
  Label* cup = addLabel("TextCup");
  {
    LogCapture log;
    world->createObject("Lang")->addComponent<mainScreenLang>();
    EXPECT_EQ(cup->text, "scene text") << "no catalogue yet: nothing to bind with";
    // One line for each of the main menu's twelve bindings: without a catalogue none can succeed,
    // and each one reports for itself instead of the first ending the run.
    EXPECT_EQ(log.lines().size(), 12u) << log.text();
    EXPECT_NE(log.text().find("no text catalogue"), std::string::npos);
  }

  // The earlier binding does not catch up once a catalogue appears. A second component has to be
  // added to fill TextCup.
  startCatalogue();
  LogCapture log;
  world->createObject("Lang")->addComponent<mainScreenLang>();
  EXPECT_EQ(cup->text, "COMPETITION");
  // Searched for, not counted, because the menu's ten other labels are absent from this scene and
  // are logged as well.
  EXPECT_NE(log.text().find("\"TextLoading\" (key \"loading\") not set: the object has no label"),
            std::string::npos)
      << log.text();
}

TEST_F(BindingTest, WinnerScreenShowsTheTitleOfTheCupJustWon) {
  LogCapture log;  // the screen's other labels are not part of this scene
  startCatalogue("Turkish");
  Label* title = addLabel("TextWinerText");
  Label* win = addLabel("TextWin");
  // Set before the component is added, because the binding reads the cup number at that moment.
  // Cup 3 selects the gold title; the fixture restores the old number afterwards.
  utilityEngine::cup = 3;
  world->createObject("Lang")->addComponent<winnerScreenLang>();
  EXPECT_EQ(title->text, "ALTIN KUPA KAZANANI");
  EXPECT_EQ(win->text, "KAZANAN");
}

TEST_F(BindingTest, OnlineHomeInvitePlaceholderIsAlwaysBlank) {
  LogCapture log;  // the screen's other labels are not part of this scene
  for (int lang = 0; lang < 5; ++lang) {
    // A new world for each language keeps labels of the same name from piling up, which would make
    // the lookup by name ambiguous.
    openApp();
    startCatalogue().setLanguage(lang);
    Label* placeholder = addLabel("TextInvatePlaceholder", "Enter a name");
    Label* friends = addLabel("PanelFriendsTitle");
    world->createObject("Lang")->addComponent<multiMainScreenLang>();
    // The label began as "Enter a name", so blank means the binding overwrote it and did not
    // merely skip it.
    EXPECT_EQ(placeholder->text, "") << lang;
    EXPECT_EQ(friends->text, languageManager::instance->GetText("multinewgame4")) << lang;
    // An unknown key also gives empty text, so without this check the comparison above could pass
    // with both sides empty.
    EXPECT_FALSE(friends->text.empty());
  }
}

// Each screen's label objects, as its scene file must name them. A binding that asks for any
// other name would leave a label of the real scene unbound.
TEST_F(BindingTest, EveryScreenBindsExactlyTheLabelsItsSceneHolds) {
  struct Screen {
    const char* type;
    std::vector<const char*> labels;
  };
  // TextLoading must stay first in each list, because the last check of the loop reads labels[0]
  // as the loading label.
  const Screen screens[] = {
      {"gameScreenLang",
       {"TextLoading", "TextLose", "TextWin", "TextPracticeShotTitle", "TextPracticeRatioTitle"}},
      {"mainScreenLang",
       {"TextLoading", "TextCup", "TextArcade", "TextTrophies", "TextMultiplayer", "TextRateText",
        "TextRateTitle", "TextRateYes", "TextRateNo", "TextTotalScoreTitle", "TextShowStars",
        "TextShowTrophies"}},
      {"multiMainScreenLang",
       {"TextLoading", "TextNewGame", "TextEventGame", "TextMyGames", "TextRateText",
        "TextRateTitle", "TextRateYes", "TextRateNo", "TextCupSuccessTitte", "TextCupPointTitle",
        "TextCupPlayedTitle", "PanelFriendsTitle", "TextInvatePlaceholder", "TextIntroBanner",
        "TextFriendsTitle", "TextEventGameStart", "TextNewCharPointTitle"}},
      {"multiMyGamesScreenLang",
       {"TextLoading", "PanelMyGamesTitle", "TextMyGames_0", "TextMyGames_1", "TextMyGames_2"}},
      {"multiEndScreenLang",
       {"TextLoading", "TextEndScoreTitle1", "TextEndShotTitle", "TextEndRatioTitle",
        "TextEndTimeTitle", "TextMyGames"}},
      {"multiLeaderboardScreenLang",
       {"TextLoading", "PanelLeaderboardTitle", "TextHeaderRank", "TextHeaderUsername",
        "TextLeaderboardInfo", "TextHeaderTotalPoint", "PanelTotalPointTitle"}},
      {"multiEventMainScreenLang",
       {"TextLoading", "TextEventGameSuccessTitle", "TextEventGameScoreTitle",
        "TextEventGameShootTitle", "TextHeaderRank", "TextHeaderUsername", "TextHeaderPoint",
        "TextFlagTitle", "PanelLeaderboardWinnerTitle", "TextEventGameInfo",
        "TextLeaderboardEventInfo"}},
      {"multiEventEndScreenLang",
       {"TextLoading", "TextEndShotTitle", "TextEndRatioTitle", "TextEndNewHighScore"}},
      {"winnerScreenLang", {"TextLoading", "TextWin", "TextRateUs", "TextWinerText"}},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.type);
    // Screens share names such as TextLoading and TextRateText, so labels left from the screen
    // before could hide a missing one.
    openApp();
    startCatalogue();
    std::vector<Label*> labels;
    for (const char* name : screen.labels) labels.push_back(addLabel(name, "unbound"));

    LogCapture log;
    // Finds the type by its registered name, which works because the fixture's constructor
    // registers the localisation types.
    const TypeInfo* type = TypeRegistry::global().find(screen.type);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isA("screenLang"));
    world->createObject("Lang")->addComponent(*type);

    // The two checks cover opposite mistakes. A silent log means the binding asked for no label
    // outside the list; the loop below means no listed label was left out.
    EXPECT_EQ(log.text(), "") << "asked for a label the scene does not hold";
    // Compared with "unbound" and not with empty text, because TextInvatePlaceholder is rightly
    // bound to an empty string.
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_NE(labels[i]->text, "unbound") << screen.labels[i];
    EXPECT_EQ(labels[0]->text, "Loading.") << "every screen binds its loading label";
  }
}

TEST_F(BindingTest, BindingRunsOncePerSceneCreation) {
  LogCapture log;  // the menu's other labels are missing here
  startCatalogue();
  Label* loading = addLabel("TextLoading");
  auto* binding = world->createObject("Lang")->addComponent<mainScreenLang>();
  // Stands in for text the screen writes later. A binding that ran again on a frame would replace
  // it.
  loading->text = "set later by the screen";
  world->runFrame(kFrame);
  world->runFrame(kFrame);
  EXPECT_EQ(loading->text, "set later by the screen");

  // The operation a scene or script can call again binds in the language now current.
  languageManager::instance->setLanguage(4);
  // setTextUI looks the key up at the time of the call, so the same component now yields Romanian
  // although it first bound in English.
  binding->setTextUI("TextLoading", "loading");
  EXPECT_EQ(loading->text, "Se încarcă.");
}

}  // namespace
}  // namespace varnok::localisationtest
