// The duel result header, read once from the duel run state on the first frame, and the two
// buttons, which both lead to the finished duels of the my games screen.
#include "duels/multiEndEngine.hpp"

#include <algorithm>

#include "duels/WSMyGames.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"

namespace varnok {

// The header is filled once from static run state, so the values must be in place before this
// screen starts; nothing here refreshes them later. Both buttons end in the same method, which
// picks the finished list and then asks for the screen change.
void multiEndEngine::Start() {
  screen::setShown(panelLoading, false);
  setUI();
}

void multiEndEngine::setUI() {
  screen::setSprite(imageTitle, getCupSprite());
  screen::setText(textTime, timeText(multiTime));
  screen::setText(textEndScoreTitle2, username);
  // Without an atlas both avatars stay as they were, while the cup, time and name are still set.
  if (resCharSprites* atlas = charSprites.get()) {
    screen::setSprite(imageUserChar1, atlas->getCharSprite());
    screen::setSprite(imageUserChar2, atlas->getCharSprite(userChar));
  }
}

std::string multiEndEngine::getCupSprite() const {
  // Kinds 4 and 7 both use picture 4, and a negative kind uses picture 0.
  return screen::pictureAt(sprites, std::clamp(multiCup, 0, 4));
}

std::string multiEndEngine::timeText(int seconds) {
  // A negative time counts as zero, so -5 gives "0:00"; 3600 also gives "0:00", as its 60 minutes
  // wrap.
  int shown = std::max(seconds, 0);
  int minutes = shown / 60 % 60;
  int rest = shown % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void multiEndEngine::actionGoHome() { actionGoMyGames(); }

void multiEndEngine::actionGoMyGames() {
  screen::playClick();
  screen::setShown(panelLoading, true);
  // The menu is static, so the choice outlives this screen; it is set before the navigation call
  // so that the next screen finds it.
  WSMyGames::gameMenu = WSMyGames::Menu::end;
  navigationEngine::actionGoMyGames();
}

void multiEndEngine::describe(TypeBuilder<multiEndEngine>& t) {
  t.field("panelLoading", &multiEndEngine::panelLoading)
      .field("imageTitle", &multiEndEngine::imageTitle)
      .field("sprites", &multiEndEngine::sprites)
      .field("textTime", &multiEndEngine::textTime)
      .field("textEndScoreTitle2", &multiEndEngine::textEndScoreTitle2)
      .field("imageUserChar1", &multiEndEngine::imageUserChar1)
      .field("imageUserChar2", &multiEndEngine::imageUserChar2)
      .field("charSprites", &multiEndEngine::charSprites)
      .method("setUI", &multiEndEngine::setUI)
      .method("getCupSprite", &multiEndEngine::getCupSprite)
      .method("actionGoHome", &multiEndEngine::actionGoHome)
      .method("actionGoMyGames", &multiEndEngine::actionGoMyGames);
}

}  // namespace varnok
