// The practice screen of the main menu and the keeper of the best practice scores: browses the
// 90 games one at a time with picture, position, best score and stars, and opens one to play.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"
#include "progress/StoredIntTable.hpp"

namespace varnok {

class practiceEngine : public Component {
 public:
  static constexpr const char* kStoreKey = "GAMESCORES";

  // One copy for the run of the app: the game shown, kept between visits, and the table.
#define PRACTICEENGINE_STATICS(X)                                                           \
  X(int, current, 0)                                                                        \
  X(storedtable::Table, practiceScore, )                                                    \
  /* Whether the table has been read from the store in this run; a write before any read */ \
  /* would replace the stored scores with zeros. */                                         \
  X(bool, isLoaded, false)
  VARNOK_STATIC_STATE(PRACTICEENGINE_STATICS)

  ObjectRef panelLoading;
  std::vector<std::string> sprites;  // one picture per game, in catalogue order
  std::vector<std::string> stars;    // for 0, 1, 2 and 3 stars
  Handle<Image> imageStar;
  Handle<Button> btnGame;
  Handle<Label> textPage;
  Handle<Label> textScore;
  Handle<Label> textTotalScore;
  ObjectRef btnLeft;
  ObjectRef btnRight;
  bool paused = false;

  void Start() override;

  static std::vector<std::string> getPracticeScore();
  static int getInt(std::string value);
  static void setPracticeScore();
  static int getScore(int rank);
  static void setScore(int rank, int score);
  static void savePracticeScore();
  static int getSumScore();

  void navigation(int step);
  void actionOpenPracticeGame();
  void navigationSizeControl();
  void updateLayers();
  void showLoadingPanel();
  void playClickSound();

  static void describe(TypeBuilder<practiceEngine>& t);

 private:
  static void ensureLoaded();
};

}  // namespace varnok
