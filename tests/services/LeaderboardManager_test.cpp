// Sign-in, reports and the leaderboard button against the local stand-in, with a data
// directory and preference store of the test's own; and the achievement table.
#include "services/LeaderboardManager.hpp"

#include <memory>
#include <set>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Services.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/World.hpp"
#include "platform/gameservices/LocalGameServices.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "services/GameServiceIds.hpp"
#include "services/ServicesTypes.hpp"
#include "services/achievementManager.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::TempDir;
using platformtest::writeFile;
using testing::ElementsAre;
using testing::IsEmpty;

class GameServicesTest : public testing::Test {
 public:
  // The global Services is copied before its fields are overwritten, so the destructor can restore
  // it whole. The client goes in last, once preferences, configuration and data directory already
  // point at this test's members.
  GameServicesTest() {
    registerServicesTypes();
    saved = Services::get();
    Services::get().prefs = &prefs;
    Services::get().config = &config;
    Services::get().dataDir = dataDir.path();
    LeaderboardManager::resetStatics();
    useClient(std::make_unique<LocalGameServices>(dataDir / LocalGameServices::kFileName));
  }
  // The body runs before the members are destroyed, so the test's client is replaced and Services
  // stops pointing at prefs and config while both still exist.
  ~GameServicesTest() override {
    GameServicesClient::install(std::move(previous));
    LeaderboardManager::resetStatics();
    Services::get() = saved;
  }

  // Installs a client and returns a plain pointer to it; ownership passes to GameServicesClient. A
  // later call destroys the test client it replaces, so pointers from earlier calls must not be
  // used after it.
  template <class C>
  C* useClient(std::unique_ptr<C> client) {
    C* raw = client.get();
    auto replaced = GameServicesClient::install(std::move(client));
    // Only the client found before the test is kept for the destructor; test clients replaced
    // later are dropped here.
    if (!previous) previous = std::move(replaced);
    // Null unless the new client is a LocalGameServices, so tests that install another kind must
    // use the returned pointer instead.
    local = dynamic_cast<LocalGameServices*>(raw);
    return raw;
  }

  // Declared before prefs, whose initializer builds its path from it; destruction runs in reverse,
  // so the directory outlives the store.
  TempDir dataDir;
  PreferenceStore prefs{dataDir / "prefs.json"};
  Config config;
  Services saved;
  std::unique_ptr<GameServicesClient> previous;
  LocalGameServices* local = nullptr;
};

TEST_F(GameServicesTest, SignInSucceedsAndSwitchesAutomaticSignInBackOn) {
  // Starts at 1, the value a failed sign-in leaves, so the 0 expected below must have been written
  // by the sign-in.
  prefs.setInt("GAMECENTER1", 1);
  LogCapture log;
  LeaderboardManager::AuthenticateToGameCenter();
  EXPECT_TRUE(LeaderboardManager::isloged);
  EXPECT_TRUE(local->signedIn());
  // A second store reads the file afresh, which shows that the value reached the disk and not just
  // memory; -1 would mean the key is absent.
  EXPECT_EQ(PreferenceStore(prefs.file()).getInt("GAMECENTER1", -1), 0) << "stored and flushed";
  EXPECT_THAT(log.lines(), ElementsAre("Authentication successful"));
}

TEST_F(GameServicesTest, ARefusedSignInSwitchesAutomaticSignInOff) {
  config.set("gameservices_fail_signin", "1");
  LogCapture log;
  LeaderboardManager::AuthenticateToGameCenter();
  EXPECT_FALSE(LeaderboardManager::isloged);
  EXPECT_FALSE(local->signedIn());
  EXPECT_EQ(PreferenceStore(prefs.file()).getInt("GAMECENTER1", -1), 1);
  EXPECT_THAT(log.lines(), ElementsAre("Authentication failed"));
}

// Automatic sign-in needs both a GAMECENTER1 other than 1 and isloged still false. An absent key
// counts as wanted, so a fresh device signs in, while a stored 0 does not sign in again once
// isloged is true.
TEST_F(GameServicesTest, FirstFrameSignsInOnlyWhenWantedAndNotYetDone) {
  LogCapture log;
  struct Case {
    const char* what;
    int gameCenter;  // -1: absent
    bool alreadyLogged;
    bool signsIn;
  };
  for (const Case& c :
       {Case{"fresh device", -1, false, true}, Case{"automatic sign-in on", 0, false, true},
        Case{"after a failed sign-in", 1, false, false},
        Case{"already signed in this run", 0, true, false}}) {
    SCOPED_TRACE(c.what);
    // A new client for each case starts its counters at zero, so the counts below belong to this
    // case alone.
    auto* client = useClient(std::make_unique<NullGameServices>());
    // Clears what the previous case stored; otherwise the absent key could not be told from an old
    // value.
    prefs.deleteKey("GAMECENTER1");
    if (c.gameCenter >= 0) prefs.setInt("GAMECENTER1", c.gameCenter);
    LeaderboardManager::isloged = c.alreadyLogged;
    World world;
    world.createObject("Services")->addComponent<LeaderboardManager>();
    world.runFrame(1.0 / 60);
    EXPECT_EQ(client->signIns(), c.signsIn ? 1 : 0);
    EXPECT_EQ(client->initializations(), c.signsIn ? 1 : 0);
  }
}

// A press while isloged is false only signs in, and it sets isloged even when the platform
// refuses. The second press therefore opens the screen in both passes, although after a refusal
// the client is still signed out.
TEST_F(GameServicesTest, LeaderboardButtonSignsInFirstAndOpensOnTheSecondPress) {
  LogCapture log;
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "sign-in refused" : "sign-in accepted");
    useClient(std::make_unique<LocalGameServices>(dataDir / LocalGameServices::kFileName));
    config.set("gameservices_fail_signin", refused ? "1" : "0");
    // With 1 stored beforehand, an accepted sign-in has to change it to 0, and a refused one
    // leaves it at 1.
    prefs.setInt("GAMECENTER1", 1);
    LeaderboardManager::isloged = false;

    LeaderboardManager::ShowLeaderboard();
    EXPECT_TRUE(LeaderboardManager::isloged);
    EXPECT_EQ(local->signedIn(), !refused);
    EXPECT_EQ(prefs.getInt("GAMECENTER1"), refused ? 1 : 0);
    EXPECT_EQ(local->leaderboardShows(), 0);

    LeaderboardManager::ShowLeaderboard();
    EXPECT_EQ(local->leaderboardShows(), 1);
  }
}

// Each successful report logs two success lines, the first with the identifier and the second
// without. For a score, the "New Score" line follows both.
TEST_F(GameServicesTest, ReportsLogWhatHappened) {
  LogCapture log;
  LeaderboardManager::ReportScore(13, GameServiceIds::leaderboard_competition);
  LeaderboardManager::ReportAchievement(GameServiceIds::achievement_game_1_winner);
  EXPECT_THAT(log.lines(),
              ElementsAre("ReportScore 13 on leaderboard leaderboard_competition",
                          "Reported score successfully =>leaderboard_competition",
                          "Reported score successfully", "New Score:13",
                          "achievement =>achievement_game_1_winner",
                          "Reported achievement successfully =>achievement_game_1_winner",
                          "Reported achievement successfully"));
  ASSERT_EQ(local->leaderboards().size(), 1u);
  EXPECT_EQ(local->leaderboards()[0].best, 13);
}

TEST_F(GameServicesTest, FailedReportsLogTheirFailureTwice) {
  // A plain file named "blocked" stands where the client needs a directory, so nothing can be
  // created beneath it and storing the reports fails.
  writeFile(dataDir / "blocked", "");
  useClient(
      std::make_unique<LocalGameServices>(dataDir / "blocked" / LocalGameServices::kFileName));
  LogCapture log;
  LeaderboardManager::ReportScore(90, "leaderboard_competition");
  LeaderboardManager::ReportAchievement("achievement_game_90_winner");
  std::vector<std::string> lines = log.lines();
  std::erase_if(lines, [](const std::string& l) { return l.rfind("game services:", 0) == 0; });
  EXPECT_THAT(lines, ElementsAre("ReportScore 90 on leaderboard leaderboard_competition",
                                 "Failed to report score", "Failed to report score", "New Score:90",
                                 "achievement =>achievement_game_90_winner",
                                 "Failed to report achievement", "Failed to report achievement"));
}

TEST_F(GameServicesTest, WhateverThePlatformThrowsEndsAsError) {
  // These overrides throw without ever calling their completion callback, so neither the success
  // nor the failure branch of a report runs.
  struct Throwing : GameServicesClient {
    void initialize() override { throw std::runtime_error("no platform"); }
    void signIn(GameServicesDone) override { throw std::runtime_error("no platform"); }
    void reportScore(int64_t, const std::string&, GameServicesDone) override {
      throw std::runtime_error("x");
    }
    void reportProgress(const std::string&, double, GameServicesDone) override {
      throw std::runtime_error("x");
    }
    void showLeaderboardUI() override { throw std::runtime_error("x"); }
  };
  useClient(std::make_unique<Throwing>());
  LogCapture log;
  LeaderboardManager::AuthenticateToGameCenter();
  LeaderboardManager::ReportScore(5, "leaderboard_arcade");
  LeaderboardManager::ReportAchievement("achievement_game_2_winner");
  LeaderboardManager::ShowLeaderboard();  // signed out: a sign-in, which throws
  LeaderboardManager::ShowLeaderboard();  // now the screen, which throws too
  // Five operations give five "error" lines: the sign-in, the two reports and the two presses. The
  // reports log their opening line before the client throws, and a throw during a score report
  // also skips "New Score".
  EXPECT_THAT(log.lines(),
              ElementsAre("error", "ReportScore 5 on leaderboard leaderboard_arcade", "error",
                          "achievement =>achievement_game_2_winner", "error", "error", "error"));
  EXPECT_TRUE(LeaderboardManager::isloged);
  EXPECT_EQ(prefs.getInt("GAMECENTER1", -1), -1) << "no answer from the platform, nothing stored";
}

// Indexes count from 0 and identifiers from 1, so index 89 must report achievement_game_90_winner.
// The loop also tries -1 and 90, just outside the range, which must report nothing.
TEST_F(GameServicesTest, WonArcadeGamesUnlockTheirWinnerAchievement) {
  LogCapture log;
  auto* client = useClient(std::make_unique<NullGameServices>());
  const std::set<int> withAchievement = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 14, 19,
                                         20, 24, 29, 30, 34, 39, 40, 44, 49, 50, 54, 59, 89};
  for (int index = -1; index <= 90; ++index) {
    SCOPED_TRACE(index);
    size_t before = client->achievements().size();
    achievementManager::ReportAchievement(index);
    if (!withAchievement.count(index)) {
      EXPECT_EQ(client->achievements().size(), before);
      continue;
    }
    // Comparing with the size before the call catches a missing report as well as a double one.
    ASSERT_EQ(client->achievements().size(), before + 1);
    EXPECT_EQ(client->achievements().back(),
              (NullGameServices::Report{"achievement_game_" + std::to_string(index + 1) + "_winner",
                                        100.0}));
  }
  EXPECT_EQ(client->achievements().size(), 26u);
}

// A configuration key is the default identifier with "gs_" in front, and a missing or empty value
// leaves the default. achievementFor(89) returns the loaded identifier, so the table follows the
// configuration.
TEST_F(GameServicesTest, IdentifiersComeFromConfiguration) {
  LogCapture log;
  Config ids;
  ids.set("gs_leaderboard_competition", "CgkIcompetition");
  ids.set("gs_achievement_game_90_winner", "CgkIwinner90");
  ids.set("gs_leaderboard_arcade", "");
  GameServiceIds::load(ids);
  EXPECT_EQ(GameServiceIds::leaderboard_competition, "CgkIcompetition");
  EXPECT_EQ(GameServiceIds::leaderboard_arcade, "leaderboard_arcade") << "empty keeps the default";
  EXPECT_EQ(*achievementManager::achievementFor(89), "CgkIwinner90");
  EXPECT_EQ(GameServiceIds::all().size(), 28u);

  auto* client = useClient(std::make_unique<NullGameServices>());
  LeaderboardManager::ReportScore(90, GameServiceIds::leaderboard_competition);
  EXPECT_THAT(client->scores(), ElementsAre(NullGameServices::Report{"CgkIcompetition", 90}));
  // The identifiers are static and outlive the fixture, which does not reset them; loading an
  // empty configuration brings the defaults back for later tests.
  GameServiceIds::load(Config{});
  EXPECT_EQ(GameServiceIds::leaderboard_competition, "leaderboard_competition");
}

TEST_F(GameServicesTest, RunnerReachesTheStaticOperations) {
  LogCapture log;
  const TypeInfo* type = TypeRegistry::global().find("LeaderboardManager");
  ASSERT_NE(type, nullptr);
  // The operations are static, so the call by name takes a null instance and the arguments in
  // declaration order.
  type->method("ReportScore")->call(nullptr, {1234, "leaderboard_arcade"});
  TypeRegistry::global()
      .find("achievementManager")
      ->method("ReportAchievement")
      ->call(nullptr, {12});
  ASSERT_EQ(local->leaderboards().size(), 1u);
  EXPECT_EQ(local->leaderboards()[0].best, 1234);
  EXPECT_THAT(local->achievements(), IsEmpty()) << "game 13 has no achievement";
  EXPECT_FALSE(LeaderboardManager::isloged) << "a report signs nobody in";
}

}  // namespace
}  // namespace varnok
