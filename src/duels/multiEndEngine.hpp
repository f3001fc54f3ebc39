// The duel result screen's header and buttons (cup, playing time, both avatars, the opponent's
// name), and the duel run state it owns: what a duel or event series carries from game to game.
#pragma once

#include <string>
#include <vector>

#include "duels/resCharSprites.hpp"
#include "flow/DuelRunState.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

// The duel run state is its static fields, declared in the base (multiEndEngine::id names it).
class multiEndEngine : public Component, public DuelRunState {
 public:
  ObjectRef panelLoading;
  Handle<Image> imageTitle;
  std::vector<std::string> sprites;  // cup pictures by cup kind; the last one for every kind from 4
  Handle<Label> textTime;
  Handle<Label> textEndScoreTitle2;
  Handle<Image> imageUserChar1;
  Handle<Image> imageUserChar2;
  Handle<resCharSprites> charSprites;

  void Start() override;

  void setUI();
  std::string getCupSprite() const;
  void actionGoHome();
  void actionGoMyGames();

  // "minutes:seconds" with two-digit seconds; whole hours are left out (3725 gives 2:05).
  static std::string timeText(int seconds);

  static void describe(TypeBuilder<multiEndEngine>& t);
};

}  // namespace varnok
