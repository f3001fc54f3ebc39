// The trophy room on a small scene built here: cups lit for each cup won, stars lit for each
// three-star practice game, the two pages, and a star table never written before it was read.
#include "progress/trophyEngine.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"
#include "progress/StoredIntTable.hpp"

namespace varnok::menutest {
namespace {

// Opens a trophy panel over a stored save and reads the result back from image colours, page text
// and active flags. A test writes the store first, then calls openRoom, which builds the objects,
// hands them to the component and runs a frame; pages are then switched through actionChangePage.
// The last test goes the other way: it saves a star through the static setScore, then checks the
// disk and a room opened afterwards.
constexpr Color kLit{1, 1, 1, 1};
constexpr Color kUnlit{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};

class TrophyRoom : public MenuTest {
 protected:
  TrophyRoom() { startPlayers(); }

  // The references are filled in between addComponent and frame(), so the component finds them set
  // when the frame runs.
  trophyEngine& openRoom() {
    GameObject* panel = object("PanelTrophy");
    auto* room = panel->addComponent<trophyEngine>();
    GameObject* cups = object("TrophyPage", panel);
    GameObject* stars = object("StarPage", panel);
    room->goTrophy = cups;
    room->goStars = stars;
    room->btnTrophy = &button("BtnShowTrophies", panel)->gameObject();
    room->btnStars = &button("BtnShowStars", panel)->gameObject();
    for (int i = 0; i < 9; ++i) room->imageTrophy.push_back(image("Cup" + std::to_string(i), cups));
    for (int i = 0; i < 90; ++i)
      room->imageStars.push_back(image("Star" + std::to_string(i), stars));
    room->textPage = label("TextPage", panel);
    frame();
    return *room;
  }

  // Gives the positions of the lit images in ascending order. An image in any third colour fails
  // the test with its index and is left out, so a wrong tint cannot pass as unlit.
  static std::vector<int> litIndices(const std::vector<Handle<Image>>& images) {
    std::vector<int> lit;
    for (size_t i = 0; i < images.size(); ++i) {
      Color c = images[i]->color;
      EXPECT_TRUE(c == kLit || c == kUnlit) << i;
      if (c == kLit) lit.push_back(static_cast<int>(i));
    }
    return lit;
  }
  static bool visible(const ObjectRef& o) { return o->activeSelf(); }
};

TEST_F(TrophyRoom, NewDeviceReadsNoCupsAndNoStarsOnBothPages) {
  trophyEngine& room = openRoom();
  EXPECT_TRUE(room.isTroph);
  EXPECT_EQ(room.textPage->text, "0/9");
  EXPECT_TRUE(visible(room.goTrophy) && visible(room.btnStars));
  EXPECT_FALSE(visible(room.goStars) || visible(room.btnTrophy));
  EXPECT_TRUE(litIndices(room.imageTrophy).empty());
  EXPECT_TRUE(PlayedSounds::get().take().empty());

  room.actionChangePage(false);
  EXPECT_FALSE(room.isTroph);
  EXPECT_EQ(room.textPage->text, "0/90");
  EXPECT_TRUE(visible(room.goStars) && visible(room.btnTrophy));
  EXPECT_FALSE(visible(room.goTrophy) || visible(room.btnStars));
  EXPECT_TRUE(litIndices(room.imageStars).empty());
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});
}

TEST_F(TrophyRoom, CupsWonAndStarsEarnedAreLitAndCounted) {
  // Only an entry of exactly 1 is a star; damaged parts read as 0.
  writeStore(R"({"GAMEWIN":3,"GAMETROPHYSTAR":"1-0-1-2-x-1"})");
  trophyEngine& room = openRoom();
  EXPECT_EQ(room.textPage->text, "3/9");
  EXPECT_EQ(litIndices(room.imageTrophy), (std::vector<int>{0, 1, 2}));
  // Positions 0, 2 and 5 hold 1; the 2 at position 3 and the x at 4 stay dark. The stars are
  // already coloured while the cup page is showing.
  EXPECT_EQ(litIndices(room.imageStars), (std::vector<int>{0, 2, 5}));
  room.actionChangePage(false);
  EXPECT_EQ(room.textPage->text, "3/90");
  room.actionChangePage(true);
  EXPECT_EQ(room.textPage->text, "3/9");
}

TEST_F(TrophyRoom, AStoredCupCountOutsideNoneToAllReadsAsNoCup) {
  // -2 lies below the range, 10 just above it, and "9" is text, not a number.
  for (const char* stored : {R"({"GAMEWIN":-2})", R"({"GAMEWIN":10})", R"({"GAMEWIN":"9"})"}) {
    SCOPED_TRACE(stored);
    writeStore(stored);
    trophyEngine& room = openRoom();
    EXPECT_EQ(room.textPage->text, "0/9");
    EXPECT_TRUE(litIndices(room.imageTrophy).empty());
  }
  writeStore(R"({"GAMEWIN":9})");
  EXPECT_EQ(litIndices(openRoom().imageTrophy).size(), 9u);
}

TEST_F(TrophyRoom, AStarEarnedBeforeTheRoomWasOpenedKeepsTheStoredStars) {
  writeStore(R"({"GAMETROPHYSTAR":"1-0-1"})");
  trophyEngine::setScore(5, 1);
  storedtable::Table onDisk{};
  std::string stored = storedOnDisk().getString("GAMETROPHYSTAR");
  // Three entries were stored, yet setScore must write all 90, keeping the old stars at 0 and 2
  // and adding the new one at 5.
  EXPECT_EQ(storedtable::split(stored).size(), 90u) << stored;
  storedtable::load(stored, onDisk);
  EXPECT_EQ(onDisk[0], 1);
  EXPECT_EQ(onDisk[2], 1);
  EXPECT_EQ(onDisk[5], 1);
  EXPECT_EQ(trophyEngine::getScore(5), 1);
  EXPECT_EQ(trophyEngine::getScore(1), 0);

  trophyEngine& room = openRoom();
  EXPECT_EQ(litIndices(room.imageStars), (std::vector<int>{0, 2, 5}));
}

}  // namespace
}  // namespace varnok::menutest
