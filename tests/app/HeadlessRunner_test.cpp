// The game executable run headless, as tools run it: the dump line after a wait, JSON only on
// stdout, scripts from a file or stdin, and "error: ..." with status 2 for a bad line or flag.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"

// POSIX leaves it to the program to declare this variable. It must stand outside the namespaces,
// or it would name a different variable and fail to link.
extern char** environ;

namespace varnok {
namespace {

using platformtest::readFile;
using platformtest::splitLines;
using platformtest::TempDir;
using platformtest::writeFile;

// The status stays -1 unless the command ended by a normal exit, so it can't be mistaken for a
// real exit code, which is 0 to 255.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> lines() const { return splitLines(out); }
};

// Makes one shell word of any text. A single quote can't be escaped inside single quotes, so the
// word is closed, an escaped quote added and the word opened again: it's becomes 'it'\''s'. An
// empty string becomes '', which still counts as an argument.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the game with its own data directory, the script on stdin, and no VARNOK_* settings
// from the environment, so only the repository's configuration applies.
Outcome runGame(const TempDir& dir, const std::vector<std::string>& args,
                const std::string& script) {
  // Stdin always comes from this file, even when the arguments name another script, so the game
  // never waits on the terminal of whoever runs the tests.
  writeFile(dir / "stdin.txt", script);
  std::string command = "env";
  // The array ends with a null pointer. An entry such as VARNOK_X=1 adds -u 'VARNOK_X', cut at the
  // equals sign because env takes the bare name.
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("VARNOK_", 0) == 0)
      command += " -u " + quoted(entry.substr(0, entry.find('=')));
  }
  // The program must follow the -u options, since env treats what comes after it as the program's
  // own arguments.
  command += " " + quoted(VARNOK_EXECUTABLE);
  for (const std::string& a : args) command += " " + quoted(a);
  // The two output streams go to separate files, so a test can show that an error message did not
  // leak into stdout.
  command += " <" + quoted((dir / "stdin.txt").string()) + " >" +
             quoted((dir / "stdout.txt").string()) + " 2>" + quoted((dir / "stderr.txt").string());
  // The result is a wait status and not the exit code itself, which is why it is unpacked with the
  // macros below.
  int raw = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = readFile(dir / "stdout.txt");
  o.err = readFile(dir / "stderr.txt");
  return o;
}

// The usual headless flags: a data directory of the test's own and a server port nobody serves.
std::vector<std::string> headless(const TempDir& dir, std::vector<std::string> more = {}) {
  // The script name "-" means stdin here, which is where runGame puts its script text.
  std::vector<std::string> args{"--headless",
                                "--data-dir",
                                (dir / "data").string(),
                                "--service-uri",
                                "http://127.0.0.1:9/webservice52.asmx/",
                                "--script",
                                "-"};
  // Extra flags go after the usual ones, so a flag that takes a value is never split from it.
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(HeadlessRunner, AWaitThenADumpPrintsOneLineWithEveryKeyInOrder) {
  struct Case {
    std::vector<std::string> flags;
    int frames;
  };
  // One second of waiting gives as many frames as the rate: 60 by default, 30 and 120 when asked
  // for. The last two cases also cover both spellings of a flag, with a space and with an equals
  // sign.
  for (const Case& c : {Case{{}, 60}, Case{{"--fps", "30"}, 30}, Case{{"--fps=120"}, 120}}) {
    // A new directory for each case keeps data saved by one run out of the next.
    TempDir dir;
    Outcome o = runGame(dir, headless(dir, c.flags), "wait 1\ndump\n");
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(o.lines().size(), 1u) << o.out;
    // The ordered type keeps the keys as printed. The plain json type sorts them, which would make
    // the order check below meaningless.
    nlohmann::ordered_json d = nlohmann::ordered_json::parse(o.lines()[0]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : d.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "frame", "time", "timeScale", "run", "board",
                                              "flags", "duel", "profile", "objects", "bodies",
                                              "popup", "sounds"}));
    EXPECT_EQ(d["frame"], c.frames);
    // Time does not depend on the frame rate: 60 frames of 1/60 s and 120 frames of 1/120 s both
    // make one real second, doubled to 2.0 by the time scale. The comparison is exact.
    EXPECT_EQ(d["time"], 2.0) << "one real second at the configured time scale";
    EXPECT_EQ(d["timeScale"], 2.0);
    EXPECT_TRUE(d["objects"].is_array() && d["bodies"].is_array() && d["sounds"].is_array());
  }
}

TEST(HeadlessRunner, StdoutCarriesOnlyJsonLines) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  writeFile(dir / "data/prefs.json", R"({"testBest": 12, "testName": "Zoë"})");
  // The comment and the blank line print nothing, the indented dump still works, and quit ends the
  // run before the last dump. That leaves three lines: a dump, the prefs and the dump taken in
  // scene 5.
  Outcome o =
      runGame(dir, headless(dir),
              "# a quick look around\n\nwait 0.5\ndump\nprefs\nload \"5\"\n  dump\nquit\ndump\n");
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> lines = o.lines();
  ASSERT_EQ(lines.size(), 3u) << o.out;
  // Each line has to parse by itself, so a log message or a value spread over several lines would
  // fail.
  for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;

  nlohmann::json stored = nlohmann::json::parse(lines[1]);
  ASSERT_TRUE(stored.is_object()) << lines[1];
  // Stored preferences are integers or text only; a fraction, a boolean or a nested value here
  // would be an error.
  for (const auto& [key, value] : stored.items())
    EXPECT_TRUE(value.is_number_integer() || value.is_string()) << key << " = " << value.dump();
  EXPECT_EQ(stored["testBest"], 12);
  EXPECT_EQ(stored["testName"], "Zoë");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["scene"], 5);
}

TEST(HeadlessRunner, ReadsTheScriptFromAFileOrFromStdin) {
  TempDir dir;
  writeFile(dir / "look.txt", "wait 0.1\ndump\n");
  std::vector<std::string> fromFile{"--headless", "--data-dir", (dir / "data").string(), "--script",
                                    (dir / "look.txt").string()};
  // Stdin holds a bad line on purpose. Had the game read it, the status would be 2, so a 0 shows
  // that the file was used.
  Outcome file = runGame(dir, fromFile, "bogus\n");
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.lines().size(), 1u);

  // Two dumps are sent here against one in the file, so the line count tells which script was run.
  Outcome piped =
      runGame(dir, {"--headless", "--data-dir", (dir / "data").string()}, "wait 0.1\ndump\ndump\n");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.lines().size(), 2u) << "without --script the game reads stdin";

  // A script file that can't be found ends like a bad line, with status 2 and an error, and not
  // like an empty script.
  Outcome missing = runGame(dir,
                            {"--headless", "--data-dir", (dir / "data").string(), "--script",
                             (dir / "none.txt").string()},
                            "");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("error: "), std::string::npos) << missing.err;
}

// A scene of the test's own, so the bad lines meet active and inactive controls.
const char* const kControls = R"({"scene": 0, "objects": [
  {"name": "Canvas", "rect": [540, 960, 1080, 1920], "children": [
    {"name": "Play", "rect": [0, 0, 300, 150], "components": [{"type": "Button"}]},
    {"name": "Hidden", "active": false, "rect": [0, -200, 300, 150], "components": [{"type": "Button"}]},
    {"name": "Name", "rect": [0, 200, 600, 100], "components": [{"type": "InputField", "characterLimit": 5}]},
    {"name": "OldName", "active": false, "rect": [0, 400, 600, 100], "components": [{"type": "InputField"}]},
    {"name": "Title", "rect": [0, 600, 900, 150], "components": [{"type": "Label", "text": "Menu"}]}]}]})";

// Writes the scene under an assets directory of the test's own and points the game there, so
// changes to the real scenes can't break these tests.
std::vector<std::string> withControls(const TempDir& dir) {
  std::filesystem::create_directories(dir / "assets/scenes");
  writeFile(dir / "assets/scenes/00-controls.json", kControls);
  return headless(dir, {"--assets", (dir / "assets").string()});
}

TEST(HeadlessRunner, TypeAndClickReachTheControlsOfTheScene) {
  TempDir dir;
  // Everything after the control's name is the text, spaces included. The limit counts characters
  // and not bytes: "Zoë 1" is five characters but six bytes in UTF-8.
  Outcome o = runGame(dir, withControls(dir), "click Play\ntype Name Zoë 1 and more\ndump\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines().size(), 1u) << o.out;
  nlohmann::json objects = nlohmann::json::parse(o.lines()[0])["objects"];
  std::vector<std::string> paths;
  // Keying by bare name works because the names in this scene are all different; the scene with
  // rows needs paths.
  std::map<std::string, nlohmann::json> byName;
  for (const auto& entry : objects) {
    paths.push_back(entry["path"]);
    byName[entry["name"]] = entry;
  }
  // Parents come before their children and siblings keep the order of the scene. Inactive objects
  // are listed as well.
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Play", "Canvas/Hidden",
                                             "Canvas/Name", "Canvas/OldName", "Canvas/Title"}));
  EXPECT_EQ(byName["Name"]["text"], "Zoë 1") << "cut to the field's five characters";
  EXPECT_EQ(byName["Hidden"]["active"], false);
  EXPECT_EQ(byName["Title"]["text"], "Menu");
}

// Three rows built from one template: each has a button that picks a language (a choice that
// shows in the store) and a note field.
const char* const kRows = R"({"scene": 0, "objects": [
  {"name": "Lang", "components": [{"type": "panelLanguageEngine"}]},
  {"name": "Canvas", "rect": [540, 960, 1080, 1920], "children": [
    {"name": "List", "rect": [0, 0, 1000, 900], "children": [
      {"name": "Row", "rect": [0, 300, 1000, 200], "children": [
        {"name": "RowPick", "rect": [300, 0, 200, 150], "components": [{"type": "Button",
          "onClick": {"target": "Lang", "handler": "panelLanguageEngine.actionChangeLanguage", "arg": 1}}]},
        {"name": "RowNote", "rect": [-200, 0, 500, 150], "components": [{"type": "InputField"}]}]},
      {"name": "Row", "rect": [0, 0, 1000, 200], "children": [
        {"name": "RowPick", "rect": [300, 0, 200, 150], "components": [{"type": "Button",
          "onClick": {"target": "Lang", "handler": "panelLanguageEngine.actionChangeLanguage", "arg": 2}}]},
        {"name": "RowNote", "rect": [-200, 0, 500, 150], "components": [{"type": "InputField"}]}]},
      {"name": "Row", "rect": [0, -300, 1000, 200], "children": [
        {"name": "RowPick", "rect": [300, 0, 200, 150], "components": [{"type": "Button",
          "onClick": {"target": "Lang", "handler": "panelLanguageEngine.actionChangeLanguage", "arg": 3}}]},
        {"name": "RowNote", "rect": [-200, 0, 500, 150], "components": [{"type": "InputField"}]}]}]},
    {"name": "Title", "rect": [0, 600, 900, 150], "components": [{"type": "Label", "text": "Rows"}]}]}]})";

// Each test has its own directory, so this scene never lies beside the one from withControls.
std::vector<std::string> withRows(const TempDir& dir) {
  std::filesystem::create_directories(dir / "assets/scenes");
  writeFile(dir / "assets/scenes/00-rows.json", kRows);
  return headless(dir, {"--assets", (dir / "assets").string()});
}

TEST(HeadlessRunner, SiblingsOfOneNameGetNumberedPathsThatClickAndTypeReach) {
  TempDir dir;
  // The first sibling has no number, so Row#1 is the second row and Row#2 the third. The last type
  // command gives only a name, to show which of the three equal fields it reaches.
  Outcome o = runGame(dir, withRows(dir),
                      "click Canvas/List/Row#2/RowPick\ntype Canvas/List/Row#1/RowNote second row\n"
                      "type RowNote first found\ndump\nprefs\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines().size(), 2u) << o.out;
  std::vector<std::string> paths;
  std::map<std::string, nlohmann::json> byPath;
  nlohmann::json dump = nlohmann::json::parse(o.lines()[0]);
  for (const auto& entry : dump["objects"]) {
    paths.push_back(entry["path"]);
    byPath[entry["path"]] = entry;
  }
  // The Lang object, the one without a rect, is not among the expected entries.
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "Canvas", "Canvas/List", "Canvas/List/Row", "Canvas/List/Row/RowPick",
                       "Canvas/List/Row/RowNote", "Canvas/List/Row#1", "Canvas/List/Row#1/RowPick",
                       "Canvas/List/Row#1/RowNote", "Canvas/List/Row#2",
                       "Canvas/List/Row#2/RowPick", "Canvas/List/Row#2/RowNote", "Canvas/Title"}));
  EXPECT_EQ(byPath["Canvas/List/Row#1"]["name"], "Row") << "the name itself is unchanged";
  EXPECT_EQ(byPath["Canvas/List/Row/RowNote"]["text"], "first found")
      << "a bare name is the first one";
  EXPECT_EQ(byPath["Canvas/List/Row#1/RowNote"]["text"], "second row");
  // The third row's note stays empty, which shows that neither type command wrote to more than its
  // own field.
  EXPECT_EQ(byPath["Canvas/List/Row#2/RowNote"]["text"], "");
  // Row#2 is the third row, whose button passes 3. A path resolved to the wrong row would store 1
  // or 2.
  EXPECT_EQ(nlohmann::json::parse(o.lines()[1])["GAMELANGUAGE"], 3) << "the third row's button";
}

TEST(HeadlessRunner, PrefSetsAStoredIntegerOrTextBeforeAndDuringARun) {
  TempDir dir;
  writeFile(dir / "data/prefs.json", R"({"GAMEWIN": 2, "Nick": "Ada"})");
  // Quotes decide the type: "12" stays text while -7 becomes an integer. 12-x-3 is no integer and
  // so is kept as text, and the quoted name keeps its space. GAMEWIN replaces a value already on
  // disk, first before any frame is waited for and again after the wait.
  Outcome o =
      runGame(dir, withRows(dir),
              "pref GAMEWIN 4\npref GAMESCORES 12-x-3\npref GAMEOPENCOUNT -7\npref Code \"12\"\n"
              "pref Nick \"Zoë Ann\"\nwait 0.1\nprefs\npref GAMEWIN 5\nprefs\n");
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines().size(), 2u) << o.out;
  // The whole object is compared, so a preference that the game added by itself would also fail
  // the test. Key order plays no part.
  EXPECT_EQ(nlohmann::json::parse(o.lines()[0]),
            nlohmann::json::parse(
                R"({"Code": "12", "GAMEOPENCOUNT": -7, "GAMESCORES": "12-x-3", "GAMEWIN": 4,
                                      "Nick": "Zoë Ann"})"));
  EXPECT_EQ(nlohmann::json::parse(o.lines()[1])["GAMEWIN"], 5);
  // The file is read after the game has ended, so this checks what reached the disk.
  EXPECT_EQ(nlohmann::json::parse(readFile(dir / "data/prefs.json"))["GAMEWIN"], 5)
      << "stored, not only held";
}

TEST(HeadlessRunner, ABadLinePrintsAnErrorAndExitsWithTwo) {
  // The lines cover unknown commands and handlers, controls that are absent, inactive or of the
  // wrong kind, and arguments that are missing, malformed or too many. Canvas/Play#1 fails because
  // Play has no second sibling, and 2147483648 is one more than a 32-bit signed integer holds.
  for (const char* line : {
           "bogus",
           "call NoSuchClass.go",
           "call Label.nothing",
           "call Label",
           "click Nobody",
           "click Hidden",
           "click Title",
           "type Nobody hello",
           "type OldName hello",
           "wait soon",
           "wait",
           "down 10",
           "load 120",
           "load \"\"",
           "dump \"unclosed",
           "click Canvas/Nobody",
           "click Canvas/Hidden",
           "click Canvas/Play#1",
           "click Canvas/Title",
           "type Canvas/Play hello",
           "type Canvas/OldName hello",
           "pref",
           "pref GAMEWIN",
           "pref GAMEWIN 2147483648",
           "pref GAMEWIN 4 5",
       }) {
    TempDir dir;
    // The bad line stands between two good ones. One line of output then shows that the first dump
    // ran and that the run stopped before the second.
    Outcome o = runGame(dir, withControls(dir), std::string("dump\n") + line + "\ndump\n");
    EXPECT_EQ(o.status, 2) << line;
    // A search from the end limited to position 0 matches only at the start, so nothing may be
    // printed before the error.
    EXPECT_EQ(o.err.rfind("error: ", 0), 0u) << line << " printed: " << o.err;
    EXPECT_NE(o.err.find("line 2"), std::string::npos) << line << " printed: " << o.err;
    EXPECT_EQ(o.lines().size(), 1u) << line << ": only the dump before the bad line";
  }
}

TEST(HeadlessRunner, ABadCommandLineIsRefusedWithTheUsage) {
  TempDir dir;
  // One case is a known flag with a value out of range, the other a flag that does not exist.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--fps", "0"},
                                               std::vector<std::string>{"--headless", "--bogus"}}) {
    Outcome o = runGame(dir, args, "dump\n");
    EXPECT_EQ(o.status, 2) << args.back();
    EXPECT_EQ(o.err.rfind("error: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find("usage:"), std::string::npos) << o.err;
    // The script asks for a dump, so empty output shows that the flags were refused before any
    // script line ran.
    EXPECT_EQ(o.out, "");
  }
}

}  // namespace
}  // namespace varnok
