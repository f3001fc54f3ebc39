// The cup winner screen, shown after the tenth game of a cup is won: records the win, shows the
// cup's trophy and offers the next cup (or, after the last cup, the same one again) or home.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class winnnerEngine : public Component {
 public:
  static constexpr const char* kStoreKey = "GAMEWIN";
  static constexpr int kCupCount = 9;

  ObjectRef panelLoading;
  Handle<Image> imageTrophy;
  std::vector<std::string> trophies;  // one per cup, in cup order
  ObjectRef btnAgain;
  ObjectRef btnNext;

  void Start() override;

  // The highest cup won, 0 to 9; anything else in the store reads as 0.
  static int getGameWin();
  // Raises the stored highest cup to the run's cup; it never goes down.
  static void setGameWin();

  void setUI();
  void showLoading();
  void actionRate();
  void actionPlayAgainNewGame();
  void actionPlayNextNewGame();
  void actionGoHome();

  static void describe(TypeBuilder<winnnerEngine>& t);

 private:
  // The screen is left once; a second press before the load would start another cup.
  bool leaving_ = false;
};

}  // namespace varnok
