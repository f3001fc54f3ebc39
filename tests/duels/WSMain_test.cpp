// The online home against a server on loopback: the profile and how it shows, the three tries
// of the profile request and the way back to the main menu, and the home's own buttons.
#include <gtest/gtest.h>

#include "online/OnlineFixture.hpp"

namespace varnok::onlinetest {
namespace {

// Drives the online home, scene 33, by scripting the replies to its "wsMain" request, opening the
// scene, letting the exchange settle and then reading popups, labels, sprites and the scene index.
// Scene changes are read after a further frame, while panels and popups react at once to a press.
// Several tests open the scene twice in one run, because the cached profile and the chosen view
// outlive a visit. This helper wraps bare profile members in the reply envelope with a null error.
std::string profileReply(const std::string& members) {
  return R"({"data":{)" + members + R"(},"error":null})";
}

// Multiplayer state is switched on before any scene opens, so the tests that end in the main menu
// can see it switched off. home() looks the component up afresh on each call, since reopening the
// scene replaces it, and it dereferences without a check: call it only while the home is open.
class OnlineHome : public OnlineTest {
 protected:
  OnlineHome() { run->SetMultiState(true); }
  WSMain& home() { return *named("OnlineHome")->getComponent<WSMain>(); }
};

TEST_F(OnlineHome, TheProfileRequestIsTriedThreeTimesThenTheMainMenuOpens) {
  // A reply set this way answers every request, unlike replyOnce, whose entries are used up in
  // order first.
  server.reply("wsMain", {500, "", false});
  open(33);
  EXPECT_TRUE(shown("PanelWsLoading")) << "no profile cached yet";
  EXPECT_FALSE(shown("GUsername"));
  // The popup's button sends the next request after the first two failures, but after the third it
  // leaves for the main menu. Three passes therefore make three posts, not four.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    settle();
    EXPECT_FALSE(shown("PanelWsLoading"));
    EXPECT_EQ(popup(), connectionErrorPopup());
    EXPECT_EQ(home().trycount, attempt);
    ASSERT_TRUE(press("ButtonPopupCenter"));
  }
  frame();
  EXPECT_EQ(world->sceneIndex(), 1);
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs->getInt("GAMEMULTIPLAYER", -1), 0);
  EXPECT_EQ(server.postsTo("wsMain").size(), 3u);
}

TEST_F(OnlineHome, ASuccessAfterTwoFailuresStartsTheCountAgain) {
  server.replyOnce("wsMain", {500, "", false});
  // Status 200 with a body that does not parse, so the failure comes from reading the reply and
  // not from the HTTP status.
  server.replyOnce("wsMain", {200, "not json", false});
  server.replyOnce("wsMain", {200, profileReply(R"("username":"ada")"), false});
  server.reply("wsMain", {503, "", false});
  open(33);
  settle();
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  EXPECT_EQ(home().trycount, 2) << "an unreadable profile counts as a failed try";
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  EXPECT_EQ(home().trycount, 0);
  EXPECT_FALSE(popup()["open"]);
  EXPECT_TRUE(shown("IntroBanner"));

  // The count is back at 0, so three more failures are needed before the menu opens: 3 requests
  // above and 3 here make the 6 posts.
  home().MainRequest();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    settle();
    ASSERT_TRUE(press("ButtonPopupCenter"));
  }
  frame();
  EXPECT_EQ(world->sceneIndex(), 1);
  EXPECT_EQ(server.postsTo("wsMain").size(), 6u);
}

TEST_F(OnlineHome, TheProfileShowsItsFiguresBadgePenAndSuccessRatio) {
  struct Case {
    const char* members;
    const char* ratio;
    bool badge;
    bool pen;
  };
  // The ratio is cut off, not rounded: 7 of 9 is 77.8 and shows %77, and no games played shows %0
  // instead of dividing by zero. The badge follows a myGamesCount above 0. The pen shows unless
  // uChanged is true, so the last row, which leaves it out, has one.
  Case cases[] = {
      {R"("username":"ada","played":0,"winCount":0,"myGamesCount":0,"uChanged":false)", "%0", false,
       true},
      {R"("username":"ada","played":3,"winCount":1,"myGamesCount":1,"uChanged":true)", "%33", true,
       false},
      {R"("username":"ada","played":9,"winCount":7,"myGamesCount":4)", "%77", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    server.replyJson("wsMain", profileReply(c.members));
    open(33);
    settle();
    EXPECT_EQ(textOf("TextStatsSuccess"), c.ratio);
    EXPECT_EQ(shown("GBadge"), c.badge);
    EXPECT_EQ(shown("GPen"), c.pen);
    EXPECT_TRUE(shown("GUsername"));
    EXPECT_EQ(textOf("TextUsername"), "ada");
  }
}

TEST_F(OnlineHome, TheProfileIsKeptForTheRunAndShownAtOnceOnTheNextVisit) {
  server.replyJson(
      "wsMain", profileReply(R"("id":12,"username":"ada","point":30,"userChar":5,"myGamesCount":2,)"
                             R"("bronzeWinCount":1,"silverWinCount":2,"goldWinCount":3,)"
                             R"("allstarWinCount":4,"played":8,"winCount":2,"hasEvent":true)"));
  open(33);
  settle();
  // The cache uses its own names for some members: id becomes userId, and each WinCount of a cup
  // becomes a CupCount. The overall winCount keeps its name.
  EXPECT_EQ(profile(), (json{{"userId", 12},
                             {"username", "ada"},
                             {"point", 30},
                             {"userChar", 5},
                             {"myGamesCount", 2},
                             {"bronzeCupCount", 1},
                             {"silverCupCount", 2},
                             {"goldCupCount", 3},
                             {"allstarCupCount", 4},
                             {"played", 8},
                             {"winCount", 2},
                             {"hasEvent", true}}));

  // With the reply held back, everything asserted below can come only from the cached profile.
  server.reply("wsMain", {200, "", true});  // the next visit's refresh never comes
  config.set("request_timeout", "0.2");
  open(33);
  EXPECT_FALSE(shown("PanelWsLoading"));
  EXPECT_TRUE(shown("GUsername"));
  EXPECT_FALSE(shown("GPen")) << "the pen waits for the reply";
  EXPECT_TRUE(shown("GBadge"));
  // The ratio is worked out again from the cache: 2 wins of 8 played give %25. The picture below
  // pads userChar 5 to two digits.
  std::vector<std::pair<const char*, const char*>> labels{
      {"TextUsername", "ada"},     {"TextMyGamesCount", "2"}, {"TextBronzeCupCount", "1"},
      {"TextSilverCupCount", "2"}, {"TextGoldCupCount", "3"}, {"TextAllstarCupCount", "4"},
      {"TextStatsSuccess", "%25"}, {"TextStatsPoint", "30"},  {"TextStatsPlayed", "8"}};
  for (auto [name, text] : labels) EXPECT_EQ(textOf(name), text) << name;
  EXPECT_EQ(spriteOf("ImageUserChar"), "Char/atlasChar/char-05");
  EXPECT_EQ(spriteOf("BtnEventGame"), "online/button-event-on");
}

TEST_F(OnlineHome, AnUpdateDemandCannotBeClosedAndOtherErrorsKeepTheCachedProfile) {
  // This first visit fills the cache that the two error visits fall back on.
  server.replyJson("wsMain", profileReply(R"("username":"ada")"));
  open(33);
  settle();
  server.replyJson("wsMain",
                   R"({"error":{"title":"Busy","message":"Later","btnText":"OK","errCode":"3"}})");
  open(33);
  settle();
  EXPECT_EQ(popup()["canClose"], true);
  EXPECT_EQ(textOf("TextUsername"), "ada");

  // Code 99 is what makes the popup impossible to close; code 3 above left it closable. Its button
  // opens the store link.
  server.replyJson(
      "wsMain",
      R"({"error":{"title":"Update","message":"New version","btnText":"STORE","errCode":"99"}})");
  open(33);
  settle();
  EXPECT_EQ(popup(), (json{{"open", true},
                           {"title", "Update"},
                           {"text", "New version"},
                           {"button", "STORE"},
                           {"canClose", false}}));
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(links.opened, std::vector<std::string>{"https://store.test/app"});
}

TEST_F(OnlineHome, TheHomeButtonsLeadOnAndTheChosenStatisticsViewStays) {
  server.replyJson("wsMain", profileReply(R"("username":"ada")"));
  open(33);
  settle();
  EXPECT_EQ(textOf("TextVersion"), "1.2.3");
  EXPECT_TRUE(shown("PanelStats"));
  EXPECT_TRUE(shown("BtnCups"));
  // The two views replace each other, and the button offered is the one for the view not shown.
  ASSERT_TRUE(press("BtnCups"));
  EXPECT_TRUE(shown("PanelCups"));
  EXPECT_TRUE(shown("BtnStats"));
  EXPECT_FALSE(shown("PanelStats"));

  ASSERT_TRUE(press("BtnSoundOn"));
  EXPECT_EQ(AudioBackend::current().masterVolume(), 0);
  EXPECT_EQ(prefs->getInt("Sound", -1), 0);

  // Set to another menu first, so that finding active afterwards proves the press chose it.
  WSMyGames::gameMenu = WSMyGames::Menu::end;
  ASSERT_TRUE(press("BtnMyGames"));
  EXPECT_TRUE(shown("PanelLoading"));
  // The loading panel is up as soon as the button is pressed; the scene itself changes in the next
  // frame.
  frame();
  EXPECT_EQ(world->sceneIndex(), 36);
  EXPECT_EQ(WSMyGames::gameMenu, WSMyGames::Menu::active);

  // A fresh visit: the view and the muted sound must come from state kept outside the scene's
  // objects.
  open(33);
  settle();
  EXPECT_TRUE(shown("PanelCups")) << "the cups view is kept between visits";
  EXPECT_TRUE(shown("BtnSoundOff"));
  ASSERT_TRUE(press("BtnBack"));
  frame();
  EXPECT_EQ(world->sceneIndex(), 1);
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);
}

}  // namespace
}  // namespace varnok::onlinetest
