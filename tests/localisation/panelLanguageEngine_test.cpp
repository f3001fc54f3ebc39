// The language panel in scenes read by the real loader: the current language's button is
// marked, and a choice is stored and brings the player home with every label in the new language.
#include "localisation/panelLanguageEngine.hpp"

#include <nlohmann/json.hpp>

#include "LocalisationFixture.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok::localisationtest {
namespace {

using nlohmann::json;
using platformtest::LogCapture;

// The position in this array is the language number. menuScene uses it as the button's click
// argument and as its place in languageBtns, so the three have to stay in step.
const char* const kButtonNames[] = {"BtnEnglish", "BtnTurkish", "BtnSpanish", "BtnGreek",
                                    "BtnRomanian"};

// A menu scene: two of its screen's labels, the closed-by-default language panel and its engine.
json menuScene(int index, const char* binding, const char* titleLabel) {
  json buttons = json::array();
  json refs = json::array();
  for (int i = 0; i < 5; ++i) {
    // The sprite starts as "unset", so a ButtonNormal or ButtonSelected seen by a test was put
    // there by the engine.
    buttons.push_back({{"name", kButtonNames[i]},
                       {"components",
                        {{{"type", "Image"}, {"sprite", "unset"}},
                         {{"type", "Button"},
                          {"onClick",
                           {{"target", "LanguageEngine"},
                            {"handler", "panelLanguageEngine.actionChangeLanguage"},
                            {"arg", i}}}}}}});
    // A path from the parent down, such as LanguagePanel/BtnEnglish for 0, matching the buttons
    // nested as the panel's children below.
    refs.push_back(std::string("LanguagePanel/") + kButtonNames[i]);
  }
  return {{"scene", index},
          {"title", "menu"},
          {"objects",
           {{{"name", "TextLoading"}, {"components", {{{"type", "Label"}, {"text", "Loading."}}}}},
            {{"name", titleLabel}, {"components", {{{"type", "Label"}, {"text", "title"}}}}},
            {{"name", "LanguagePanel"}, {"children", buttons}},
            {{"name", "LanguageEngine"},
             {"components",
              {{{"type", "panelLanguageEngine"},
                {"panelLanguage", "LanguagePanel"},
                {"languageBtns", refs},
                {"buttonSprites", {"ButtonNormal", "ButtonSelected"}}}}}},
            {{"name", "Lang"}, {"components", {{{"type", binding}}}}}}}};
}

class LanguagePanelTest : public LocalisationTest {
 protected:
  // Both scene files are written before the library is built over their directory. Each test then
  // begins in scene 1 on a Greek device with nothing stored, which makes 3 the current language.
  LanguagePanelTest() {
    std::filesystem::create_directories(dir / "assets/scenes");
    platformtest::writeFile(dir / "assets/scenes/01-home.json",
                            menuScene(1, "mainScreenLang", "TextCup").dump());
    platformtest::writeFile(dir / "assets/scenes/33-online.json",
                            menuScene(33, "multiMainScreenLang", "TextNewGame").dump());
    library = std::make_unique<SceneLibrary>(dir / "assets");
    startApp("Greek");
  }

  // The start-up scene's long-lived objects, then the given menu.
  void startApp(const std::string& deviceLanguage, int menu = 1) {
    // openApp makes a new world, so the scene source, the catalogue and the sound object have to
    // be set up again on it. The catalogue must come before the scene, because labels are bound
    // while the scene's objects are being created.
    openApp();
    world->setSceneSource(library.get());
    startCatalogue(deviceLanguage);
    GameObject* sounds = world->createObject("soundsEngine");
    sounds->addComponent<AudioSource>();
    sounds->addComponent<soundsEngine>();
    // A fatal assertion leaves this function only, not the test that called it.
    ASSERT_TRUE(world->loadSceneNow(menu)) << world->lastSceneError();
    world->runFrame(kFrame);
    // Discards the sounds of starting up, so that a test counts only those it causes.
    PlayedSounds::get().take();
  }

  // Looked up afresh on every call, since a scene reload replaces the engine and a kept reference
  // would dangle.
  panelLanguageEngine& engine() { return *world->findComponent<panelLanguageEngine>(); }
  GameObject& panel() { return *engine().panelLanguage.get(); }
  std::string spriteOf(int language) {
    return engine().languageBtns.at(language)->gameObject().getComponent<Image>()->sprite;
  }
  std::string textOf(const char* label) { return world->find(label)->getComponent<Label>()->text; }
  // Goes through the button's onClick entry from the scene file, so the handler name and argument
  // are tested too; calling actionChangeLanguage directly skips both.
  void pressLanguage(int language) { ASSERT_TRUE(engine().languageBtns.at(language)->press()); }

  LogCapture log;  // the menus hold only some of their screens' labels
  std::unique_ptr<SceneLibrary> library;
};

TEST_F(LanguagePanelTest, OpensClosedWithTheCurrentLanguageMarked) {
  EXPECT_FALSE(panel().activeSelf());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(spriteOf(i), i == 3 ? "ButtonSelected" : "ButtonNormal") << i;
  EXPECT_EQ(textOf("TextCup"), "ΔΙΑΓΩΝΙΣΜΟΣ");

  engine().actionLanguagePanel(true);
  EXPECT_TRUE(panel().activeSelf());
  engine().actionLanguagePanel(false);
  EXPECT_FALSE(panel().activeSelf());
  // Opening and closing play "menu" once each, hence two entries.
  EXPECT_EQ(PlayedSounds::get().take(), (std::vector<std::string>{"menu", "menu"}));
}

TEST_F(LanguagePanelTest, ChoosingSpanishStoresItAndReloadsTheMainMenuInSpanish) {
  engine().actionLanguagePanel(true);
  // Drops the sound of opening the panel, leaving the press to account for the single "menu"
  // below.
  PlayedSounds::get().take();
  pressLanguage(2);

  EXPECT_EQ(storedLanguage(), 2);
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});
  // The marks move as soon as the choice is made, while the old scene is still loaded.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(spriteOf(i), i == 2 ? "ButtonSelected" : "ButtonNormal") << i;
  EXPECT_EQ(textOf("TextCup"), "ΔΙΑΓΩΝΙΣΜΟΣ") << "labels on screen wait for the reload";

  // The choice only queues the load; this frame carries it out, and the new scene's labels are
  // bound in Spanish.
  world->runFrame(kFrame);
  EXPECT_EQ(world->sceneIndex(), 1);
  EXPECT_EQ(textOf("TextCup"), "COMPETICIÓN");
  world->runFrame(kFrame);
  // The panel was open when the choice was made, so this shows that the reloaded scene starts with
  // its own closed panel.
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(spriteOf(2), "ButtonSelected");
  EXPECT_EQ(spriteOf(3), "ButtonNormal");
}

TEST_F(LanguagePanelTest, ReloadReturnsToTheHomeOfTheSectionThePlayerIsIn) {
  struct Case {
    bool online;
    int from, to;
    const char* label;
    const char* text;
  };
  // The mode flag picks the destination, not the scene the player was in: the third row starts in
  // 1 and still ends in 33.
  const Case cases[] = {{false, 1, 1, "TextCup", "COMPETIȚIE"},
                        {true, 33, 33, "TextNewGame", "JOC NOU"},
                        {true, 1, 33, "TextNewGame", "JOC NOU"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    utilityEngine::isMultiplayerMode = c.online;
    // The first row leaves 4 in the file, so the later rows already start in Romanian despite the
    // English device. They cover choosing the current language again.
    startApp("English", c.from);
    engine().actionChangeLanguage(4);
    world->runFrame(kFrame);
    EXPECT_EQ(world->sceneIndex(), c.to);
    EXPECT_EQ(textOf(c.label), c.text);
  }
}

TEST_F(LanguagePanelTest, StoredNumberThatIsNoLanguageMarksEnglish) {
  prefs->setInt("GAMELANGUAGE", 7);
  // startApp reads the store back from its file, so an unflushed 7 would be lost and Greek would
  // be marked instead of English.
  prefs->flush();
  startApp("Greek");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(spriteOf(i), i == 0 ? "ButtonSelected" : "ButtonNormal") << i;
  EXPECT_EQ(textOf("TextCup"), "COMPETITION");
}

TEST_F(LanguagePanelTest, ChoosingTheCurrentLanguageStillStoresAndReloads) {
  // Greek comes from the device here, with nothing stored. Choosing it turns the default into a
  // stored choice, which is why picking the current language cannot be skipped as a no-op.
  EXPECT_FALSE(storedLanguage());
  engine().actionChangeLanguage(3);
  EXPECT_EQ(storedLanguage(), 3);
  EXPECT_TRUE(world->sceneLoadPending());
}

TEST_F(LanguagePanelTest, NumberThatIsNoLanguageChangesNothing) {
  // The nearest numbers on either side of the valid 0 to 4.
  for (int lang : {-1, 5}) {
    engine().actionChangeLanguage(lang);
    EXPECT_FALSE(storedLanguage()) << lang;
    EXPECT_FALSE(world->sceneLoadPending()) << lang;
    EXPECT_EQ(languageManager::instance->currentLang, 3);
    EXPECT_EQ(spriteOf(3), "ButtonSelected");
  }
  // The capture has been running since the fixture was built and also holds lines about labels
  // these menus lack, so the message is searched for, not compared whole.
  EXPECT_NE(log.text().find("there is no language 5"), std::string::npos) << log.text();
}

TEST_F(LanguagePanelTest, RunnerCallReachesTheChoiceWithItsArgument) {
  const TypeInfo* type = TypeRegistry::global().find("panelLanguageEngine");
  ASSERT_NE(type, nullptr);
  const MethodInfo* change = type->method("actionChangeLanguage");
  ASSERT_NE(change, nullptr);
  // Arguments arrive as JSON values, as they would from a scene file. The number 1 selects
  // Turkish, hence "TAMAM"; the string "Spanish" further down is refused with an exception, not
  // looked up as a name.
  change->call(&engine(), {json(1)});
  EXPECT_EQ(storedLanguage(), 1);
  EXPECT_EQ(languageManager::instance->GetText("ok"), "TAMAM");
  EXPECT_THROW(change->call(&engine(), {json("Spanish")}), ArgumentError);
}

}  // namespace
}  // namespace varnok::localisationtest
