// The game-services stand-in: sign-in by setting, reports kept across runs in its JSON file,
// damaged files set aside rather than lost, and the screen that lists what was reported.
#include "platform/gameservices/LocalGameServices.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Services.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::readFile;
using platformtest::TempDir;
using platformtest::writeFile;
using testing::ElementsAre;
using testing::IsEmpty;
using Leaderboard = LocalGameServices::Leaderboard;
using Achievement = LocalGameServices::Achievement;

// Names of the files set aside for damage. Calling rfind with position 0 tests the start of the
// name alone, so whatever follows the prefix does not matter.
std::vector<std::string> damagedCopies(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& name : dir.names())
    if (name.rfind("gameservices.json.damaged-", 0) == 0) out.push_back(name);
  return out;
}

// Returns the answer given to the callback. The callback writes to a local variable, so it has to
// run before reportScore returns; if it is not called, the result is false.
bool report(LocalGameServices& services, int64_t score, const std::string& board) {
  bool answer = false;
  services.reportScore(score, board, [&](bool ok) { answer = ok; });
  return answer;
}

TEST(LocalGameServices, SignInFollowsTheSetting) {
  // Services::get() is shared by the whole process, and the loop points it at a local Config. The
  // copy taken here is put back at the end; an ASSERT that returned early in between would leave
  // the pointer to a Config that is gone.
  Services saved = Services::get();
  Config config;
  // A null setting stands for one that is absent. Just "1" makes sign-in fail; other text such as
  // "yes" counts as not set to fail.
  for (auto [setting, succeeds] :
       {std::pair<const char*, bool>{nullptr, true}, {"0", true}, {"1", false}, {"yes", true}}) {
    SCOPED_TRACE(setting ? setting : "no setting");
    config = Config{};
    if (setting) config.set("gameservices_fail_signin", setting);
    Services::get().config = &config;
    TempDir dir;
    LocalGameServices services(dir / LocalGameServices::kFileName);
    int answers = 0;
    // Starts as the opposite of what is expected, so a callback that never runs cannot pass for
    // the right answer.
    bool answer = !succeeds;
    services.signIn([&](bool ok) {
      ++answers;
      answer = ok;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, succeeds);
    EXPECT_EQ(services.signedIn(), succeeds);
  }
  Services::get() = saved;
}

TEST(LocalGameServices, ReportsSurviveARestart) {
  TempDir dir;
  auto file = dir / LocalGameServices::kFileName;
  {
    // The inner scope plays the first run. Its service is gone before the second one reads the
    // same file, so what is checked below can come from nowhere but the disk.
    LocalGameServices services(file);
    EXPECT_TRUE(report(services, 13, "leaderboard_competition"));
    EXPECT_TRUE(report(services, 7, "leaderboard_competition"));
    // Larger than a signed 32-bit number can hold (2147483647), so the score must stay 64 bits
    // wide both in memory and in the JSON.
    EXPECT_TRUE(report(services, 4200000000LL, "leaderboard_arcade"));
    // An empty callback is allowed. The achievement of game 2 is reported before that of game 1,
    // yet the lists below come back ordered by identifier.
    services.reportProgress("achievement_game_2_winner", 100, {});
    services.reportProgress("achievement_game_1_winner", 100, {});
    services.reportProgress("achievement_game_1_winner", 40, {});  // progress never goes back
  }
  LocalGameServices services(file);
  // The numbers are best, last and count of reports: after 13 and then 7 the best stays 13, the
  // last is 7 and the count is 2.
  EXPECT_THAT(services.leaderboards(),
              ElementsAre(Leaderboard{"leaderboard_arcade", 4200000000LL, 4200000000LL, 1},
                          Leaderboard{"leaderboard_competition", 13, 7, 2}));
  EXPECT_THAT(services.achievements(), ElementsAre(Achievement{"achievement_game_1_winner", 100},
                                                   Achievement{"achievement_game_2_winner", 100}));
  EXPECT_THAT(services.screenRows(),
              ElementsAre(PlatformLeaderboardRow{"leaderboard_arcade", "4200000000"},
                          PlatformLeaderboardRow{"leaderboard_competition", "13"},
                          PlatformLeaderboardRow{"achievement_game_1_winner", "100%"},
                          PlatformLeaderboardRow{"achievement_game_2_winner", "100%"}));
  EXPECT_THAT(dir.names(), ElementsAre("gameservices.json")) << "no temporary file left behind";
}

// The inputs go from text that does not parse, through JSON of the wrong shape or type, to values
// out of range: a negative count and a progress above 100. Each one leads to an empty start, one
// log line and a copy with the very same bytes.
TEST(LocalGameServices, ADamagedFileIsSetAsideNotOverwritten) {
  for (const char* bytes :
       {"not json", "[1, 2]", R"({"leaderboards": {"x": {"best": "a", "last": 1, "reports": 1}}})",
        R"({"leaderboards": {"x": {"best": 1, "last": 1, "reports": -1}}})",
        R"({"achievements": {"a": 150}})", R"({"achievements": []})"}) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    auto file = dir / LocalGameServices::kFileName;
    writeFile(file, bytes);
    LogCapture log;
    LocalGameServices services(file);
    EXPECT_THAT(services.leaderboards(), IsEmpty());
    EXPECT_THAT(services.achievements(), IsEmpty());
    auto copies = damagedCopies(dir);
    // Must stop the test here, since the next line reads the first copy.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(dir / copies[0]), bytes);
    EXPECT_EQ(log.lines().size(), 1u);

    // The service goes on working after the damage: a new report is saved, and a second service
    // reads it back from the fresh file.
    EXPECT_TRUE(report(services, 3, "leaderboard_arcade"));
    EXPECT_EQ(LocalGameServices(file).leaderboards().size(), 1u);
  }
}

TEST(LocalGameServices, AReportThatCannotBeSavedIsKeptAndAnsweredFalse) {
  TempDir dir;
  // A plain file stands where the service needs a directory, so no save below it can succeed.
  writeFile(dir / "data", "");
  LogCapture log;
  LocalGameServices services(dir / "data" / LocalGameServices::kFileName);
  EXPECT_FALSE(report(services, 5, "leaderboard_arcade"));
  EXPECT_FALSE(report(services, 5, "")) << "a leaderboard needs an identifier";
  // The score that could not be saved is still held in memory, while the report without an
  // identifier adds no entry.
  EXPECT_EQ(services.leaderboards().size(), 1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

// Builds by hand the object tree the screen works on: a closed panel that holds the content area
// and the empty state, and a row template outside it. The screen reaches these through its
// pointers, so each must be set before the first opening.
class StandInScreen : public testing::Test {
 public:
  StandInScreen() {
    // Has to come before any row is copied, because a copy of a template brings registered
    // components only.
    registerUiTypes();
    GameObject* root = world.createObject("PlatformLeaderboard");
    screen = root->addComponent<PlatformLeaderboardScreen>();
    GameObject* panel = world.createObject("Panel", &root->transform());
    panel->setActive(false);
    GameObject* content = world.createObject("Content", &panel->transform());
    content->addComponent<RectTransform>()->size = {900, 1100};
    GameObject* row = world.createTemplate("Row");
    row->addComponent<RectTransform>()->size = {860, 110};
    // Title must be created before Value: shownRows() reads them as child 0 and child 1.
    world.createObject("Title", &row->transform())->addComponent<Label>();
    world.createObject("Value", &row->transform())->addComponent<Label>();
    GameObject* empty = world.createObject("Nothing", &panel->transform());
    emptyText = world.createObject("NothingText", &empty->transform())->addComponent<Label>();
    screen->emptyText = emptyText;
    screen->panel = panel;
    screen->content = content;
    screen->rowTemplate = row;
    screen->emptyState = empty;
  }

  // Reads the labels of all children of the content area. Old rows still waiting for removal would
  // be counted too, so the tests run a frame after an opening that refills the list.
  std::vector<std::pair<std::string, std::string>> shownRows() {
    std::vector<std::pair<std::string, std::string>> out;
    for (Transform* row : screen->content->transform().children())
      out.emplace_back(row->child(0)->gameObject().getComponent<Label>()->text,
                       row->child(1)->gameObject().getComponent<Label>()->text);
    return out;
  }

  World world;
  PlatformLeaderboardScreen* screen = nullptr;
  Label* emptyText = nullptr;
  TempDir dir;
  // Members are initialised in the order they are declared, so dir has to stand above the services
  // that take their path from it.
  LocalGameServices services{dir / LocalGameServices::kFileName};
};

TEST_F(StandInScreen, ListsWhatWasReportedAndRefillsOnEachOpening) {
  LogCapture log;
  ASSERT_EQ(PlatformLeaderboardScreen::current(), screen);
  services.showLeaderboardUI();
  EXPECT_TRUE(screen->panel->activeSelf());
  EXPECT_TRUE(screen->emptyState->activeSelf());
  EXPECT_EQ(emptyText->text, "No scores yet") << "the empty board says so";
  EXPECT_THAT(shownRows(), IsEmpty());

  report(services, 13, "leaderboard_competition");
  report(services, 250, "leaderboard_arcade");
  services.reportProgress("achievement_game_13_winner", 100, {});
  screen->actionClose();
  EXPECT_FALSE(screen->panel->activeSelf());
  services.showLeaderboardUI();
  world.runFrame(1.0 / 60);  // the previous rows go at the end of the frame
  EXPECT_FALSE(screen->emptyState->activeSelf());
  // Leaderboards come first, in order of identifier and not of reporting, and achievements follow
  // with a percent sign.
  EXPECT_THAT(
      shownRows(),
      ElementsAre(std::pair<std::string, std::string>{"leaderboard_arcade", "250"},
                  std::pair<std::string, std::string>{"leaderboard_competition", "13"},
                  std::pair<std::string, std::string>{"achievement_game_13_winner", "100%"}));
  std::vector<float> heights;
  for (Transform* row : screen->content->transform().children())
    heights.push_back(row->localPosition().y);
  // The content is 1100 high and a row 110, so the first centre lies at 550 - 55 = 495. Each
  // further row is 120 lower, its height and a gap of 10: 375, then 255.
  EXPECT_THAT(heights, ElementsAre(495, 375, 255))
      << "rows stack down from the top, a row and a gap apart";
  services.showLeaderboardUI();
  world.runFrame(1.0 / 60);
  // Three rows and not six: the refill replaces the rows of the last opening.
  EXPECT_EQ(shownRows().size(), 3u);
  EXPECT_EQ(services.leaderboardShows(), 3);
}

// The opening is still counted when no screen exists to show it; the one log line is all that is
// left to see.
TEST(LocalGameServices, WithoutAScreenTheOpeningIsOneDebugLine) {
  World world;
  TempDir dir;
  LocalGameServices services(dir / LocalGameServices::kFileName);
  LogCapture log;
  services.showLeaderboardUI();
  EXPECT_EQ(services.leaderboardShows(), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace varnok
