// The popup of an online scene (here the my games screen, through its real prefab): what each
// kind shows, and how its two buttons hide it and run, or do not run, the popup's action.
#include <gtest/gtest.h>

#include "online/OnlineFixture.hpp"

namespace varnok::onlinetest {
namespace {

class Popup : public OnlineTest {
 protected:
  // Settles the screen's own list request first, so nothing is in flight when a test raises its
  // popup. The sounds of opening are taken away here, or they would mix with the "menu" sound a
  // test expects.
  Popup() {
    server.replyJson("wsMyGames", R"({"data":{"active":[],"end":[],"invite":[]},"error":null})");
    open(36);
    settle();
    PlayedSounds::get().take();
  }

  // Static, so that the case lambdas, which capture nothing, can call it.
  static ErrorModel serverError(std::string btnText) {
    ErrorModel e;
    e.title = "Oops";
    e.message = "Try later";
    e.btnText = std::move(btnText);
    return e;
  }
};

TEST_F(Popup, EachKindShowsItsTextsAndWhetherItCanBeClosed) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    json expected;
  };
  // For an opened game the action picks the button text: null gives "OK", while any callable, even
  // an empty one, gives "MY GAMES".
  Case cases[] = {
      {"server error with a button",
       [] { popupEngine::showPopup(serverError("Fine"), true, nullptr); },
       {{"open", true},
        {"title", "Oops"},
        {"text", "Try later"},
        {"button", "Fine"},
        {"canClose", true}}},
      {"server error without a button text",
       [] { popupEngine::showPopup(serverError(""), false, nullptr); },
       {{"open", true},
        {"title", "Oops"},
        {"text", "Try later"},
        {"button", ""},
        {"canClose", false}}},
      {"connection error", [] { popupEngine::connectionError(nullptr); }, connectionErrorPopup()},
      {"opened game, no action",
       [] { popupEngine::newGameOpenedMessage("Soon", nullptr); },
       {{"open", true},
        {"title", "SUCCESS"},
        {"text", "Soon"},
        {"button", "OK"},
        {"canClose", true}}},
      {"opened game, with action",
       [] { popupEngine::newGameOpenedMessage("Soon", [] {}); },
       {{"open", true},
        {"title", "SUCCESS"},
        {"text", "Soon"},
        {"button", "MY GAMES"},
        {"canClose", true}}},
      {"invitation sent",
       [] { popupEngine::invatedMessage(nullptr); },
       {{"open", true},
        {"title", "SUCCESS"},
        {"text", "Your game invitation has been sent."},
        {"button", "OK"},
        {"canClose", true}}},
      {"friend message",
       [] { popupEngine::friendMessage(nullptr, "Friends", "Added as friend."); },
       {{"open", true},
        {"title", "Friends"},
        {"text", "Added as friend."},
        {"button", "OK"},
        {"canClose", true}}},
  };
  // Each popup is raised over the one before without closing it, so a text, button or canClose
  // left from the earlier kind would show up as a difference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.raise();
    EXPECT_EQ(popup(), c.expected);
    // An empty button text hides the whole bottom row. The connection error that follows that case
    // must bring the row back.
    EXPECT_EQ(shown("BottomLayer"), c.expected["button"] != "");
  }
}

TEST_F(Popup, TheCentreButtonHidesThePopupThenRunsItsActionWhichMayRaiseTheNextOne) {
  int runs = 0;
  // The action runs inside the button press. Were the popup hidden after the action and not
  // before, that step would also close the one raised here.
  popupEngine::connectionError([&] {
    ++runs;
    EXPECT_FALSE(popupEngine::isOpen) << "hidden before the action runs";
    popupEngine::connectionError(nullptr);
  });
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(popup(), connectionErrorPopup()) << "the popup the action raised stays open";
  // One press gives exactly one sound, although a second popup opened during it.
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});

  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(runs, 1) << "the newer popup has no action, so its button only hides it";
  EXPECT_FALSE(popup()["open"]);
}

TEST_F(Popup, TheCloseButtonOnlyHidesAndANewerPopupReplacesTheAction) {
  int first = 0;
  int second = 0;
  popupEngine::newGameOpenedMessage("One", [&] { ++first; });
  // The second call comes while "One" is still open and takes over both its text and its action.
  popupEngine::newGameOpenedMessage("Two", [&] { ++second; });
  EXPECT_EQ(popup()["text"], "Two");
  ASSERT_TRUE(press("ButtonClosePopup"));
  EXPECT_FALSE(popup()["open"]);
  EXPECT_EQ(first + second, 0);

  // The total of 1 proves that only the action of "Three" ran. Had the closed popup's action been
  // kept, second would be 2.
  popupEngine::newGameOpenedMessage("Three", [&] { ++second; });
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The same button is pressed before and after the popup is hidden, so the first refusal can only
// come from the popup and not from a missing or hidden button.
TEST_F(Popup, AnOpenPopupKeepsPressesFromTheScreenBeneath) {
  popupEngine::connectionError(nullptr);
  EXPECT_FALSE(press("BtnBack"));
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_TRUE(press("BtnBack"));
}

}  // namespace
}  // namespace varnok::onlinetest
