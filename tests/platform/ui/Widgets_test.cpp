// Interface controls on their own: the input field's character limit (characters, not bytes)
// and what a button press runs, in which order, and when it runs nothing.
#include "platform/ui/Widgets.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/DebugLog.hpp"
#include "platform/net/Utf8.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiTypes.hpp"

namespace varnok {
namespace {

TEST(InputFieldLimit, CountsCharactersAndNeverSplitsOne) {
  struct Case {
    int limit;
    std::string typed;
    std::string kept;
  };
  for (const Case& c : {
           Case{3, "Zoë", "Zoë"},  // four bytes, three characters
           Case{3, "Zoë 1", "Zoë"},
           Case{2, "Zoë", "Zo"},
           Case{4, "ΑΒΓΔΕ", "ΑΒΓΔ"},
           Case{3, "İğüş", "İğü"},
           Case{1, "😀x", "😀"},  // a four-byte character
           Case{5, "abc", "abc"},
           Case{0, "no limit at all, however long", "no limit at all, however long"},
           Case{2,
                "\xFF"
                "ab",
                "\xFF"
                "a"},  // a stray byte counts as one and is kept
           Case{2, "", ""},
       }) {
    InputField field;
    field.characterLimit = c.limit;
    field.setText(c.typed);
    EXPECT_EQ(field.text(), c.kept) << "limit " << c.limit << ", typed \"" << c.typed << "\"";
    if (utf8Valid(c.typed)) {
      EXPECT_TRUE(utf8Valid(field.text())) << c.typed;
    }
  }
}

class ButtonPress : public ::testing::Test {
 protected:
  ButtonPress() {
    registerUiTypes();
    button = world.createObject("Play")->addComponent<Button>();
    button->addListener([this] { ran.push_back("first"); });
  }

  World world;
  Button* button = nullptr;
  std::vector<std::string> ran;
};

TEST_F(ButtonPress, RunsEveryListenerInOrderEvenAfterOneFails) {
  setDebugLogToStderr(false);
  button->addListener([] { throw std::runtime_error("row is gone"); });
  button->addListener([this] {
    ran.push_back("last");
    button->removeAllListeners();  // a handler may rebuild the list it sits in
  });
  EXPECT_TRUE(button->press());
  setDebugLogToStderr(true);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "last"}));
  ran.clear();
  EXPECT_TRUE(button->press());
  EXPECT_TRUE(ran.empty());
}

TEST_F(ButtonPress, RunsNothingWhenNotInteractableDisabledOrInactive) {
  button->interactable = false;
  EXPECT_FALSE(button->press());
  button->interactable = true;
  button->setEnabled(false);
  EXPECT_FALSE(button->press());
  button->setEnabled(true);
  button->gameObject().setActive(false);
  EXPECT_FALSE(button->press());
  EXPECT_TRUE(ran.empty());
  button->gameObject().setActive(true);
  EXPECT_TRUE(button->press());
  EXPECT_EQ(ran.size(), 1u);
}

}  // namespace
}  // namespace varnok
