// The rules as plain functions: usernames and their folded keys, version comparison, the duel
// decision and what it is worth, and where an event's calendar stands.
#include <gtest/gtest.h>

#include "frame/GameVersion.hpp"
#include "rules/DuelRules.hpp"
#include "rules/EventCalendar.hpp"
#include "rules/Usernames.hpp"

namespace varnok::server {
namespace {

TEST(Usernames, AllowedNames) {
  // "Player123456789" has exactly 15 characters and passes, while the next plain name, with 16,
  // does not. The Japanese name is refused although its five characters fit the length, and the
  // last entry is four bytes that are not valid UTF-8.
  const std::pair<const char*, bool> cases[] = {
      {"abcd", true},        {"Player123456789", true},   {"Zoë_Kaya", true},
      {"Ştefan-Ţuţu", true}, {"Γιώργος", true},           {"İlkay.Işık", true},
      {"abc", false},        {"abcdefghijklmnop", false}, {"two words", false},
      {"semi;colon", false}, {"tab\there", false},        {"----", false},
      {"日本語名前", false}, {"\xff\xfe\xfd\xfc", false},
  };
  for (const auto& [name, allowed] : cases) EXPECT_EQ(!usernameProblem(name), allowed) << name;
}

TEST(Usernames, KeysIgnoreCaseInTheGamesLanguages) {
  const std::pair<const char*, const char*> same[] = {
      {"ZOË_KAYA", "zoë_kaya"}, {"ŞTEFAN", "ştefan"}, {"ŢUŢU", "ţuţu"}, {"ΓΙΏΡΓΟΣ", "γιώργοσ"},
      {"γιώργος", "γιώργοσ"},   {"İLKAY", "ilkay"},   {"IŞIK", "ışık"}, {"ÇAĞRI", "çağri"},
  };
  for (const auto& [a, b] : same) EXPECT_EQ(nameKey(a), nameKey(b)) << a << " / " << b;
  EXPECT_NE(nameKey("ana"), nameKey("anna"));
}

TEST(Usernames, GeneratedNamesAreValid) {
  // A fixed seed gives the same names on each run. Nine digits make a name of 15, the longest that
  // usernameProblem lets through, so a longer prefix would break it.
  std::mt19937_64 random(7);
  for (int digits : {6, 9}) {
    std::string name = generatedUsername(random, digits);
    EXPECT_FALSE(usernameProblem(name)) << name;
    EXPECT_EQ(name.size(), 6u + static_cast<std::size_t>(digits));
  }
}

TEST(GameVersion, BelowTheMinimum) {
  struct Case {
    const char* version;
    const char* minimum;
    bool below;
  };
  // Parts compare as numbers, so 1.10 is above 1.9 because 10 > 9, where a text comparison would
  // say the opposite. A missing part counts as zero, which makes 1.2 equal to 1.2.0. A version
  // that is empty or starts with a letter falls below 0.1, and an empty minimum refuses nothing.
  const Case cases[] = {
      {"1.2.0", "1.2.0", false}, {"1.2", "1.2.0", false},    {"1.1.9", "1.2.0", true},
      {"1.10", "1.9", false},    {"2.0-beta", "1.9", false}, {"", "0.1", true},
      {"v1.0", "0.1", true},     {"0.0.1", "0", false},      {"0.9", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(versionBelow(c.version, c.minimum), c.below) << c.version << " < " << c.minimum;
}

TEST(DuelRules, MoreHitsThenFewerThrowsThenLessTime) {
  struct Case {
    Totals creator, rival;
    DuelOutcome outcome;
  };
  // Each row lets the later figures point the other way where it can: 10 hits win despite 20
  // throws against 5, and 19 throws beat 20 despite 900 against 300 in time.
  const Case cases[] = {
      {{10, 20, 300}, {9, 5, 10}, DuelOutcome::creatorWins},
      {{9, 20, 300}, {9, 19, 900}, DuelOutcome::rivalWins},
      {{9, 20, 299}, {9, 20, 300}, DuelOutcome::creatorWins},
      {{9, 20, 300}, {9, 20, 300}, DuelOutcome::draw},
      {{0, 0, 0}, {0, 0, 0}, DuelOutcome::draw},
  };
  for (const Case& c : cases) EXPECT_EQ(decideDuel(c.creator, c.rival), c.outcome);
}

TEST(DuelRules, CupsAndPointsOfTheWinner) {
  const std::pair<int, int> pointsByKind[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  for (auto [kind, points] : pointsByKind) {
    StatsDelta d = winnerDelta(kind);
    EXPECT_EQ(d.points, points) << kind;
    EXPECT_EQ(d.played, 1);
    EXPECT_EQ(d.wins, 1);
    // Summing all four cups shows that no second cup comes along with the expected one. Kind 3
    // gives neither cup nor points, yet still counts as played and won.
    int cups = d.cups[0] + d.cups[1] + d.cups[2] + d.cups[3];
    EXPECT_EQ(cups, kind < 3 ? 1 : 0);
    if (kind < 3) {
      EXPECT_EQ(d.cups[static_cast<std::size_t>(kind)], 1);
    }
  }
}

TEST(EventCalendar, PeriodsOpenForPlayThenShowWinners) {
  EventDefinition e;
  e.start = 1000;
  e.period = 100;
  e.play = 80;
  struct Case {
    std::int64_t now;
    bool active, running;
    std::int64_t period, lastFinished, timeLeft;
  };
  // At 1385 the event is 385 past its start: three full periods of 100 and 85 into period 3. That
  // is beyond the 80 of play, so it is not running, period 3 already counts as finished, and 15
  // remain until 1400. At 1080 play closes exactly, so timeLeft switches from the rest of the play
  // to the wait for the next period.
  const Case cases[] = {
      {900, false, false, -1, -1, 100},  // before the start: counts down to it
      {1000, true, true, 0, -1, 80},    {1079, true, true, 0, -1, 1}, {1080, true, false, 0, 0, 20},
      {1099, true, false, 0, 0, 1},     {1100, true, true, 1, 0, 80}, {1385, true, false, 3, 3, 15},
  };
  for (const Case& c : cases) {
    EventPhase p = eventPhase(e, c.now);
    EXPECT_EQ(p.active, c.active) << c.now;
    EXPECT_EQ(p.running, c.running) << c.now;
    EXPECT_EQ(p.period, c.period) << c.now;
    EXPECT_EQ(p.lastFinished, c.lastFinished) << c.now;
    EXPECT_EQ(p.timeLeft, c.timeLeft) << c.now;
  }
}

TEST(EventCalendar, AnEndedOrSwitchedOffEventIsNotActive) {
  EventDefinition e;
  e.start = 1000;
  e.period = 100;
  e.play = 80;
  // Period 2 starts at 1200 and would play until 1280. The end at 1250 leaves 1 at 1249, and from
  // 1250 on the shortened period still counts as the last finished one.
  e.end = 1250;
  EXPECT_EQ(eventPhase(e, 1249).timeLeft, 1) << "the end cuts the last play short";
  EventPhase over = eventPhase(e, 1250);
  EXPECT_FALSE(over.active);
  EXPECT_FALSE(over.running);
  EXPECT_EQ(over.lastFinished, 2);
  e.end = 0;
  e.active = false;
  // 1010 is only 10 into the first period's play of 80, so by the clock alone the event would be
  // running.
  EventPhase off = eventPhase(e, 1010);
  EXPECT_FALSE(off.active);
  EXPECT_FALSE(off.running);
}

}  // namespace
}  // namespace varnok::server
