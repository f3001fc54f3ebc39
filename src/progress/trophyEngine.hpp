// The trophy room of the main menu and the keeper of the practice star table: one page of the
// nine cup trophies, lit for each cup won, and one of ninety stars, lit for each three-star game.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"
#include "progress/StoredIntTable.hpp"

namespace varnok {

class trophyEngine : public Component {
 public:
  static constexpr const char* kStoreKey = "GAMETROPHYSTAR";

  // 1 where the game's practice star is won; lives for the run once loaded.
#define TROPHYENGINE_STATICS(X)                                                                   \
  X(storedtable::Table, trophyScore, )                                                            \
  /* Whether the table has been read from the store in this run: a star earned before the room */ \
  /* was ever opened must not write zeros over the stars stored earlier. */                       \
  X(bool, isLoaded, false)
  VARNOK_STATIC_STATE(TROPHYENGINE_STATICS)

  ObjectRef goTrophy;
  ObjectRef goStars;
  ObjectRef btnTrophy;
  ObjectRef btnStars;
  std::vector<Handle<Image>> imageTrophy;  // one per cup, in cup order
  std::vector<Handle<Image>> imageStars;   // one per game, in catalogue order
  Handle<Label> textPage;
  int wonStars = 0;
  bool isTroph = true;

  void Start() override;

  static std::vector<std::string> getTrophyScore();
  static void setTrophyScore();
  static int getInt(std::string value);
  static int getScore(int rank);
  static void setScore(int rank, int score);
  static void saveTrophyScore();

  void actionChangePage(bool isTrophy);
  void updatePageUI(bool isTrophy, bool callSound);
  void updateTrophy();
  void updateStars();

  static void describe(TypeBuilder<trophyEngine>& t);

 private:
  static void ensureLoaded();
};

}  // namespace varnok
