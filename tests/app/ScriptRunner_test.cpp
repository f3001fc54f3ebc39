// Script lines run in-process against a small menu scene read by the real loader: frames and
// pointer lines, click, type and call with their targets and argument parsing, and bad lines.
#include "app/ScriptRunner.hpp"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/engine/World.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::TempDir;

// The menu's logic: a total that buttons change, and an operation with one parameter of each kind.
struct SrTestCounter : Component {
  // The starting values show whether a call got through: a refused line must leave the total at 0
  // and the note at "unset", which differs from the empty text that a valid call can set.
  int total = 0;
  bool flag = false;
  std::string note = "unset";
  float factor = 1;
  // A typed handle and two plain object references, so that script targets of the form Class.field
  // are tried through both kinds. The scene fills them from paths such as "Canvas/Plus".
  Handle<Button> plusButton;
  ObjectRef nameField;
  ObjectRef hiddenButton;

  // Adding, not assigning, makes every click count. The buttons pass different amounts, so the
  // total tells which of them fired: 1 for Plus, -1 for Minus, 10 for Confirm and 100 for the two
  // that must never fire.
  void add(int n) { total += n; }
  void set(int n, bool f, std::string text) {
    total = n;
    flag = f;
    note = std::move(text);
  }
  void scale(float k) { factor = k; }

  // Scene files and script lines reach members by the names given here. The flag, note and factor
  // are left out, as the tests read them directly from the component.
  static void describe(TypeBuilder<SrTestCounter>& t) {
    t.field("total", &SrTestCounter::total)
        .field("plusButton", &SrTestCounter::plusButton)
        .field("nameField", &SrTestCounter::nameField)
        .field("hiddenButton", &SrTestCounter::hiddenButton)
        .method("add", &SrTestCounter::add)
        .method("set", &SrTestCounter::set)
        .method("scale", &SrTestCounter::scale);
  }
};

// Static actions, as navigation offers them: no component needed in the scene.
struct SrTestActions {
  // Static, so it outlives a single test; the fixture's constructor clears it to keep one test's
  // calls out of the next.
  static inline std::vector<std::string> log;
  static void reset() { log.push_back("reset"); }
  static void greet(std::string name, int times) {
    log.push_back(name + " x" + std::to_string(times));
  }
  static void describe(TypeBuilder<SrTestActions>& t) {
    t.action("reset", &SrTestActions::reset).action("greet", &SrTestActions::greet);
  }
};

// A rect holds a centre and a size, with a child's centre measured from its parent's. Plus is
// therefore at (540 + 0, 960 + 400) = (540, 1360) and spans 390 to 690 across and 1285 to 1435 up.
// Popup covers the whole canvas and starts inactive, so the buttons are free until a test opens
// it. Tests depend on these names, places and amounts, so a change here must be carried into them.
const char* const kMenu = R"({"scene": 0, "objects": [
  {"name": "Counter", "components": [{"type": "SrTestCounter", "plusButton": "Canvas/Plus",
    "nameField": "Canvas/Name", "hiddenButton": "Canvas/Hidden"}]},
  {"name": "Canvas", "rect": [540, 960, 1080, 1920], "children": [
    {"name": "Plus", "rect": [0, 400, 300, 150], "components": [{"type": "Button",
      "onClick": {"target": "Counter", "handler": "SrTestCounter.add", "arg": 1}}]},
    {"name": "Minus", "rect": [0, 200, 300, 150], "components": [{"type": "Button",
      "onClick": {"target": "Counter", "handler": "SrTestCounter.add", "arg": -1}}]},
    {"name": "Off", "rect": [0, 0, 300, 150], "components": [{"type": "Button", "interactable": false,
      "onClick": {"target": "Counter", "handler": "SrTestCounter.add", "arg": 100}}]},
    {"name": "Hidden", "active": false, "rect": [0, -200, 300, 150], "components": [{"type": "Button",
      "onClick": {"target": "Counter", "handler": "SrTestCounter.add", "arg": 100}}]},
    {"name": "Name", "rect": [0, -400, 600, 100], "components": [{"type": "InputField", "characterLimit": 12}]},
    {"name": "OldName", "active": false, "rect": [0, -600, 600, 100], "components": [{"type": "InputField"}]},
    {"name": "Title", "rect": [0, 800, 900, 150], "components": [{"type": "Label", "text": "Menu"}]},
    {"name": "Popup", "active": false, "rect": [0, 0, 1080, 1920], "components": [{"type": "Panel", "modal": true}],
     "children": [{"name": "Confirm", "rect": [0, -600, 300, 150], "components": [{"type": "Button",
       "onClick": {"target": "Counter", "handler": "SrTestCounter.add", "arg": 10}}]}]}]}]})";

// Each test gets its own directory, world and runner, with scene 0 already loaded. Tests send
// lines through run() and then look at the components, the printed output or the frame count.
class Script : public ::testing::Test {
 protected:
  // The order matters: the types have to be registered and the scene files written before the load
  // at the end, which looks up component types by name.
  Script() : prefs(dir / "prefs.json") {
    registerUiTypes();
    TypeRegistry::global().add<SrTestCounter>("SrTestCounter");
    TypeRegistry::global().addStatic<SrTestActions>("SrTestActions");
    SrTestActions::log.clear();
    std::filesystem::create_directories(dir / "assets/scenes");
    platformtest::writeFile(dir / "assets/scenes/00-menu.json", kMenu);
    // The misspelt key makes this scene unloadable; "load 1" uses it to check that a refusal names
    // the file.
    platformtest::writeFile(dir / "assets/scenes/01-broken.json",
                            R"({"scene": 1, "objects": [{"nam": "x"}]})");
    library = std::make_unique<SceneLibrary>(dir / "assets");
    world.setSceneSource(library.get());
    world.addSystem(&router);
    // A gtest ASSERT cannot be used in a constructor, so a failed load is thrown, which also keeps
    // the test body from running on an empty world.
    if (!world.loadSceneNow(0)) throw std::runtime_error(world.lastSceneError());
  }

  // Looked up afresh on each call, so it stays right after a load replaces the scene. The object
  // must be active: find does not see an inactive one, and the result is dereferenced unchecked.
  SrTestCounter& counter() { return *world.find("Counter")->getComponent<SrTestCounter>(); }
  // A control on the canvas, active or not (find sees only active ones).
  GameObject& control(const std::string& name) {
    // Only direct children of the canvas are searched, so Confirm, which lies under Popup, is not
    // found this way.
    for (Transform* t : world.find("Canvas")->transform().children())
      if (t->gameObject().name() == name) return t->gameObject();
    throw std::runtime_error("no control " + name);
  }
  // The named control must carry an InputField, as the component is used without a check.
  std::string typed(const std::string& name) {
    return control(name).getComponent<InputField>()->text();
  }
  // Runs lines; a bad one is returned as its message.
  std::string run(std::initializer_list<std::string> lines) {
    // Lines after the first bad one are not run, so tests of refusals pass one line per call. An
    // empty result means that every line was accepted, not that each had an effect.
    for (const std::string& line : lines) {
      try {
        runner.execute(line);
      } catch (const ScriptError& e) {
        return e.what();
      }
    }
    return "";
  }

  // Members are built in this order: the directory has to exist before the preferences take a path
  // in it, and the world, preferences and output before the runner that is given them.
  LogCapture log;  // expected complaints stay out of the test output
  TempDir dir;
  PreferenceStore prefs;
  // The first setting is the time scale: game time runs twice as fast as real time, which lets the
  // wait test tell the two clocks apart.
  World world{WorldSettings{2.0, 0.02}};
  PointerRouter router;
  std::unique_ptr<SceneLibrary> library;
  std::ostringstream out;
  // The last argument is the frame rate. At 60 frames a second, "wait 0.5" means 30 frames.
  ScriptRunner runner{world, prefs, out, 60};
};

TEST(ScriptArguments, SplitAtBlanksWithQuotedTexts) {
  using List = std::vector<std::string>;
  struct Case {
    std::string text;
    List args;
  };
  // A run of spaces and tabs counts as one separator, and blanks at either end give no argument.
  // Only quotes can produce an empty argument or one with a blank in it, and the quotes themselves
  // are dropped.
  for (const Case& c : {
           Case{"57 Bob 3", {"57", "Bob", "3"}},
           Case{"   spaced \t out  ", {"spaced", "out"}},
           Case{R"(3 true "two words")", {"3", "true", "two words"}},
           Case{R"("" x "")", {"", "x", ""}},
           Case{R"("Zoë 1")", {"Zoë 1"}},
           Case{"", {}},
       }) {
    EXPECT_EQ(splitScriptArguments(c.text), c.args) << c.text;
  }
  // An unclosed quote is an error, not an argument that runs to the end of the line.
  EXPECT_THROW(splitScriptArguments(R"(say "hello)"), ScriptError);
}

TEST_F(Script, ClickPressesTheButtonOfANamedObjectOrOfAField) {
  // The clicks add 1 + 1 - 1 + 1 = 2; the last one finds the same Plus button through the
  // component's field.
  EXPECT_EQ(run({"click Plus", "click Plus", "click Minus", "click SrTestCounter.plusButton"}), "");
  EXPECT_EQ(counter().total, 2);
  // Off would add 100, so an unchanged total of 2 shows that its handler did not run.
  EXPECT_EQ(run({"click Off"}), "") << "a disabled button takes the click and does nothing";
  EXPECT_EQ(counter().total, 2);
}

TEST_F(Script, ClickGoesNoFurtherThanATapUnderAnOpenPopup) {
  // Plus is still active beneath the modal panel, so clicking it is no error, but the panel keeps
  // the click from it. Only Confirm counts, giving 10; a click that leaked through would give 11.
  control("Popup").setActive(true);
  EXPECT_EQ(run({"click Plus", "click Confirm"}), "");
  EXPECT_EQ(counter().total, 10);
}

TEST_F(Script, ClickRefusesWhatCannotBeClicked) {
  // Among the targets are an inactive button, a missing name, an object without a button, and
  // fields that are unknown or hold a number. Clicking needs exactly one target.
  for (const char* line :
       {"click Hidden", "click Nobody", "click Title", "click SrTestCounter.hiddenButton",
        "click SrTestCounter.nothing", "click SrTestCounter.total", "click", "click Plus Minus"}) {
    EXPECT_NE(run({line}), "") << line;
  }
  EXPECT_EQ(counter().total, 0);
}

TEST_F(Script, TypeSetsTheRestOfTheLineWithinTheCharacterLimit) {
  struct Case {
    std::string line;
    std::string field;
    std::string text;
  };
  // All cases share one scene, so each also shows that typing replaces the earlier text: "type
  // Name" has to clear what the case before it left. The limit counts characters, not bytes: "Ünlü
  // Ağaçlar" is 12 characters but 16 bytes in UTF-8.
  for (const Case& c : {
           Case{"type Name Zoë 1", "Name", "Zoë 1"},
           Case{"type SrTestCounter.nameField with spaces", "Name", "with spaces"},
           Case{"type Name Ünlü Ağaçlarımız", "Name", "Ünlü Ağaçlar"},  // cut at 12 characters
           Case{"type Name", "Name", ""},
           Case{R"(type Name "Bob)", "Name", R"("Bob)"},  // the text is taken as it stands
       }) {
    EXPECT_EQ(run({c.line}), "") << c.line;
    EXPECT_EQ(typed(c.field), c.text) << c.line;
  }
  // These targets are an inactive field, a missing object and two objects without an input field;
  // the last line has no target at all.
  for (const char* line :
       {"type OldName x", "type Nobody x", "type Title x", "type Plus x", "type"})
    EXPECT_NE(run({line}), "") << line;
}

TEST_F(Script, CallParsesArgumentsAsTheOperationsParameterTypes) {
  // Each argument is converted by the type of its parameter, here int, bool and string. The quotes
  // keep "two words" together as the third.
  EXPECT_EQ(run({R"(call SrTestCounter.set 3 true "two words")"}), "");
  EXPECT_EQ(counter().total, 3);
  EXPECT_TRUE(counter().flag);
  EXPECT_EQ(counter().note, "two words");

  // 0 is accepted as false, and a quoted empty text is a real argument, so set still receives its
  // three.
  EXPECT_EQ(run({R"(call SrTestCounter.set -7 0 "")", "call SrTestCounter.scale 2.5"}), "");
  EXPECT_EQ(counter().total, -7);
  EXPECT_FALSE(counter().flag);
  EXPECT_EQ(counter().note, "");
  EXPECT_FLOAT_EQ(counter().factor, 2.5f);

  EXPECT_EQ(run({"call SrTestActions.reset", R"(call SrTestActions.greet "Bob Smith" 2)"}), "");
  EXPECT_EQ(SrTestActions::log, (std::vector<std::string>{"reset", "Bob Smith x2"}));
}

TEST_F(Script, CallRefusesABadLineAndChangesNothing) {
  // The lines fail on the form or range of a value, the number of arguments, or the target.
  // 99999999999 exceeds the largest 32-bit int, 2147483647, and must be refused, not wrapped.
  for (const char* line : {
           "call SrTestCounter.set 3 yes x",     // not a flag
           "call SrTestCounter.set 3.5 true x",  // not an integer
           "call SrTestCounter.set three true x",
           "call SrTestCounter.set 3 true",       // one argument short
           "call SrTestCounter.add 1 2",          // one too many
           "call SrTestCounter.add 99999999999",  // beyond an int
           "call SrTestCounter.scale abc",
           "call SrTestCounter.scale nan",
           R"(call SrTestCounter.scale "")",
           R"(call SrTestCounter.set 3 true "open)",
           "call SrTestCounter.nope",
           "call NoSuchClass.go",
           "call SrTestCounter",
           "call",
       }) {
    EXPECT_NE(run({line}), "") << line;
  }
  // Read before the object is deactivated below, because counter() can only find it while it is
  // active.
  EXPECT_EQ(counter().total, 0);
  EXPECT_EQ(counter().note, "unset");

  world.find("Counter")->setActive(false);
  EXPECT_NE(run({"call SrTestCounter.add 1"}), "") << "no active component to call";
  EXPECT_EQ(run({"call SrTestActions.reset"}), "") << "static actions need none";
}

TEST_F(Script, WaitRunsFramesOfRealTimeOnTheScaledClock) {
  // Half a second at 60 frames a second is 30 frames. Each advances game time by 2/60 s, which
  // makes 1.0 s in all; "wait 0" adds no frame.
  EXPECT_EQ(run({"wait 0.5", "wait 0"}), "");
  EXPECT_EQ(world.frameCount(), 30u);
  EXPECT_NEAR(world.time(), 1.0, 1e-9);
  for (const char* line : {"wait", "wait -1", "wait soon", "wait 1 2", "wait inf", R"(wait "")"})
    EXPECT_NE(run({line}), "") << line;
  // Still 30: a refused wait runs no frames before it reports its error.
  EXPECT_EQ(world.frameCount(), 30u);
}

TEST_F(Script, SettleRunsFramesUntilTheInterfaceHoldsStillAtMostItsLongest) {
  // Nothing moves in this menu, so settle ends after its quiet spell: 15 frames / 60 = 0.25 s.
  EXPECT_EQ(run({"settle"}), "");
  EXPECT_EQ(world.frameCount(), 15u) << "a quarter of a second of unchanged frames";
  // The argument caps the real time spent, so 0 returns at once without having seen a quiet spell.
  EXPECT_EQ(run({"settle 0"}), "");
  EXPECT_EQ(world.frameCount(), 15u);
  for (const char* line : {"settle -1", "settle soon", "settle 1 2"})
    EXPECT_NE(run({line}), "") << line;
}

TEST_F(Script, ScreenshotLinesGoToTheWindowWhichMaySayWhyOneFailed) {
  // The runner has no way to take pictures until a callback is installed, so the line fails with a
  // reason.
  EXPECT_NE(run({"screenshot shot.png"}).find("needs the window"), std::string::npos);
  std::vector<std::string> taken;
  // The callback always fills in a reason, but the runner may use it only when the result is
  // false; a.png and b.png succeed in spite of it.
  runner.takeScreenshotsWith([&](const std::string& file, std::string& why) {
    taken.push_back(file);
    why = "the disk is full";
    return file != "full.png";
  });
  EXPECT_EQ(run({"screenshot a.png", "screenshot b.png"}), "");
  EXPECT_EQ(run({"screenshot full.png"}), "the disk is full");
  EXPECT_EQ(taken, (std::vector<std::string>{"a.png", "b.png", "full.png"}));
  EXPECT_NE(run({"screenshot"}), "");
}

TEST_F(Script, PointerLinesTapButtonsThroughTheFollowingFrames) {
  // Plus sits at (540, 1360) on the canvas.
  EXPECT_EQ(run({"down 540 1360", "up 545 1365"}), "");
  // The down and up lines only queue events; the button reacts once the wait below runs frames.
  EXPECT_EQ(counter().total, 0) << "queued events wait for frames";
  EXPECT_EQ(run({"wait 0.1"}), "");
  EXPECT_EQ(counter().total, 1);

  uint64_t before = world.frameCount();
  // Both ends lie within Plus, so this counts as a tap. With no duration given, the drag takes 0.1
  // s, which is 6 frames.
  EXPECT_EQ(run({"drag 540 1360 560 1380"}), "");
  EXPECT_EQ(counter().total, 2) << "a short drag that ends on the button taps it";
  EXPECT_EQ(world.frameCount() - before, 7u) << "the press, 0.1 s of frames, the release";
  // This drag is let go at height 100, far below Plus, so the total stays at 2.
  EXPECT_EQ(run({"drag 540 1360 540 100 0.5"}), "");
  EXPECT_EQ(counter().total, 2);

  for (const char* line : {"down 1", "up x 3", "move 1 2 3", "drag 1 2 3", "drag 1 2 3 4 -1"})
    EXPECT_NE(run({line}), "") << line;
}

TEST_F(Script, LoadDumpAndPrefsLines) {
  prefs.setInt("best", 12);
  prefs.setString("name", "Zoë");
  EXPECT_EQ(run({"dump", "prefs"}), "");
  // The two lines must print exactly one line each, so a third read has to fail.
  std::istringstream lines(out.str());
  std::string dump, stored, extra;
  ASSERT_TRUE(std::getline(lines, dump));
  ASSERT_TRUE(std::getline(lines, stored));
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(nlohmann::json::parse(dump)["scene"], 0);
  // Comparing parsed values keeps the check independent of spacing in the printed text.
  EXPECT_EQ(nlohmann::json::parse(stored), nlohmann::json::parse(R"({"best": 12, "name": "Zoë"})"));

  // Text that is not UTF-8 still gives one JSON line each, with U+FFFD in place of the bad bytes.
  out.str("");
  // A lone continuation byte here and a 0xff below, which cannot occur in UTF-8 at all. Each must
  // become one replacement character, with the letters around it kept.
  prefs.setString("name", "Zo\x83");
  control("Title").getComponent<Label>()->text = "Me\xffnu";
  EXPECT_EQ(run({"dump", "prefs"}), "");
  std::istringstream damaged(out.str());
  ASSERT_TRUE(std::getline(damaged, dump));
  ASSERT_TRUE(std::getline(damaged, stored));
  EXPECT_NE(dump.find("Me\xEF\xBF\xBDnu"), std::string::npos) << dump;
  EXPECT_EQ(nlohmann::json::parse(stored)["name"], "Zo\xEF\xBF\xBD");

  // The refusal has to name the file, since the script line gives only a number.
  std::string refused = run({"load 1"});
  EXPECT_NE(refused.find("01-broken.json"), std::string::npos) << refused;
  EXPECT_NE(world.find("Counter"), nullptr) << "a refused scene keeps the current one";
  for (const char* line :
       {"load 99", "load -1", "load 1.5", "load x", R"(load "")", "load", "dump now", "prefs all"})
    EXPECT_NE(run({line}), "") << line;
  // Quotes only group text, so "0" in quotes still reads as a number, while an empty quoted text
  // is refused above.
  EXPECT_EQ(run({R"(load "0")"}), "");
  EXPECT_EQ(counter().total, 0) << "a fresh copy of the scene";
}

TEST_F(Script, RunSkipsBlanksAndCommentsStopsAtQuitAndAtTheFirstBadLine) {
  std::istringstream script(
      "# a menu check\n\n   \nclick Plus\r\n  # indented comment\ndump\nbogus 1\nclick Plus\n");
  std::ostringstream err;
  EXPECT_EQ(runner.run(script, err), 2);
  // Only the click before the bad line ran; the one after it would have made the total 2.
  EXPECT_EQ(counter().total, 1);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(err.str().rfind("error: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("line 7"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("bogus"), std::string::npos) << err.str();
  const std::string printed = out.str();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "the dump before the bad line";

  // The same runner goes on with a second script. Quitting is a normal end, so it returns 0 and
  // writes no error, and only the first click adds to the total.
  std::istringstream quits("click Plus\nquit\nclick Plus\n");
  std::ostringstream quiet;
  EXPECT_EQ(runner.run(quits, quiet), 0);
  EXPECT_EQ(counter().total, 2);
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace varnok
