// The avatar picker and the username panel of the online home against a server on loopback:
// paging round the atlas, an out-of-range profile avatar, saving, and renaming.
#include <gtest/gtest.h>

#include "social/SocialFixture.hpp"
#include "social/charEngine.hpp"
#include "social/settingsEngine.hpp"

namespace varnok::onlinetest {
namespace {

// Presses the buttons of the online home's avatar picker and username panel and checks labels,
// sprites, popups and the posts the server received. Each test first opens the home with a
// profile, then queues the server's reply before the press that sends the request, and calls
// settle so the reply is handled before anything is checked.
class Avatars : public SocialTest {
 protected:
  // Dereferences without a null check, so the home must be open before it is called.
  charEngine& picker() { return *component<charEngine>("AvatarPicker"); }
};

// Pages are shown from one but sprites count from zero: going left from 1/49 lands on 49/49, which
// is char-48.
TEST_F(Avatars, PagingWrapsAroundAtBothEnds) {
  openHome(0);
  ASSERT_TRUE(press("BtnAvatar"));
  EXPECT_TRUE(shown("PanelNewChar"));
  EXPECT_EQ(textOf("TextNewCharPage"), "1/49");
  EXPECT_EQ(textOf("TextTotalPoint"), "45");
  EXPECT_EQ(textOf("BtnNewCharText"), "CHOOSE");
  ASSERT_TRUE(press("BtnNewCharLeft"));
  EXPECT_EQ(textOf("TextNewCharPage"), "49/49");
  EXPECT_EQ(spriteOf("ImageNewChar"), "Char/atlasChar/char-48");
  ASSERT_TRUE(press("BtnNewCharRight"));
  EXPECT_EQ(textOf("TextNewCharPage"), "1/49");
  EXPECT_TRUE(shown("BtnNewCharLeft"));
  EXPECT_TRUE(shown("BtnNewCharRight"));
}

TEST_F(Avatars, AProfileAvatarOutOfRangeOpensOnTheFirst) {
  // Valid avatars run from 0 to 48, so 60 falls back to 0 and page 1/49.
  openHome(60);
  ASSERT_TRUE(press("BtnAvatar"));
  EXPECT_EQ(picker().current, 0);
  EXPECT_EQ(textOf("TextNewCharPage"), "1/49");
}

TEST_F(Avatars, ASavedAvatarShowsOnTheHomeAtOnce) {
  openHome(4);
  ASSERT_TRUE(press("BtnAvatar"));
  ASSERT_TRUE(press("BtnNewCharRight"));
  server.replyJson("wsNewChar", successReply());
  ASSERT_TRUE(press("BtnNewChar"));
  settle();
  std::vector<ReceivedPost> sent = server.postsTo("wsNewChar");
  ASSERT_EQ(sent.size(), 1u);
  // The profile's avatar 4 moved one step right is 5, and that zero-based index is what gets
  // posted.
  EXPECT_EQ(sent[0].field("id"), "5");
  EXPECT_EQ(WSMain::userChar, 5);
  EXPECT_EQ(spriteOf("ImageUserChar"), "Char/atlasChar/char-05");
  EXPECT_FALSE(shown("PanelNewChar"));
  // The one post is from openHome, so the new picture was set from the picker's own choice.
  EXPECT_EQ(server.postsTo("wsMain").size(), 1u) << "no profile reload needed";
}

TEST_F(Avatars, AnOldAppCanOnlyGoToTheStoreAndOtherErrorsKeepThePickerOpen) {
  openHome(4);
  ASSERT_TRUE(press("BtnAvatar"));
  // Code 99 gives a popup that cannot be closed and whose button opens a link. Code 5 below gives
  // an ordinary one.
  server.replyJson("wsNewChar", errorReply("99", "Update the game."));
  ASSERT_TRUE(press("BtnNewChar"));
  settle();
  EXPECT_FALSE(popup()["canClose"]);
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(links.opened.size(), 1u);
  server.replyJson("wsNewChar", errorReply("5", "Not that one."));
  ASSERT_TRUE(press("BtnNewChar"));
  settle();
  EXPECT_TRUE(popup()["canClose"]);
  EXPECT_TRUE(shown("PanelNewChar"));
  EXPECT_EQ(WSMain::userChar, 4);
}

TEST_F(Avatars, AUsernameIsKeptToFifteenCharactersAndARenameHidesThePen) {
  openHome();
  EXPECT_TRUE(shown("GPen"));
  ASSERT_TRUE(press("BtnRename"));
  EXPECT_TRUE(shown("PanelSettings"));
  EXPECT_EQ(textOf("SettingsTitle"), "SETTINGS");
  InputField* field = component<InputField>("SettingsField");
  EXPECT_EQ(field->placeholder, "NEW USERNAME");
  // The limit counts characters: Ç, ğ and Ö take two bytes each in UTF-8, so the fifteen kept
  // characters are eighteen bytes. A cut at fifteen bytes would have ended at "ÇağlarÖzdemi".
  field->setText("ÇağlarÖzdemir12X");  // sixteen characters, more bytes
  EXPECT_EQ(field->text(), "ÇağlarÖzdemir12");
  server.replyJson("wsSettings", successReply());
  ASSERT_TRUE(press("BtnSettingsSave"));
  settle();
  ASSERT_EQ(server.postsTo("wsSettings").size(), 1u);
  EXPECT_EQ(server.postsTo("wsSettings")[0].field("nusername"), "ÇağlarÖzdemir12");
  EXPECT_EQ(textOf("TextUsername"), "ÇağlarÖzdemir12");
  EXPECT_FALSE(shown("GPen"));
  EXPECT_FALSE(shown("PanelSettings"));
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(WSMain::username, "ada") << "the profile's name comes with the next main reply";
}

// On an error reply the panel and the typed text stay, so the player can edit the name and try
// again, and the home's label keeps the profile's name.
TEST_F(Avatars, ARefusedUsernameKeepsThePanelWithTheTypedName) {
  openHome();
  ASSERT_TRUE(press("BtnRename"));
  component<InputField>("SettingsField")->setText("taken");
  server.replyJson("wsSettings", errorReply("3", "That name is taken."));
  ASSERT_TRUE(press("BtnSettingsSave"));
  settle();
  EXPECT_EQ(popup()["text"], "That name is taken.");
  EXPECT_TRUE(shown("PanelSettings"));
  EXPECT_EQ(component<InputField>("SettingsField")->text(), "taken");
  EXPECT_EQ(textOf("TextUsername"), "ada");
}

}  // namespace
}  // namespace varnok::onlinetest
