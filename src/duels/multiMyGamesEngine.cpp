// Back from my games: the click, the leaving panel, then the online home at the end of the frame.
// The leaving panel covers the screen, so nothing else is pressed meanwhile.
#include "duels/multiMyGamesEngine.hpp"

#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"

namespace varnok {

void multiMyGamesEngine::Start() {
  paused = false;
  hideLoadingPanel();
}

void multiMyGamesEngine::showLoadingPanel() { screen::setShown(panelLoading, true); }

void multiMyGamesEngine::hideLoadingPanel() { screen::setShown(panelLoading, false); }

void multiMyGamesEngine::actionBack() {
  screen::playClick();
  paused = true;
  showLoadingPanel();
  navigationEngine::actionGoMultiHome();
}

void multiMyGamesEngine::describe(TypeBuilder<multiMyGamesEngine>& t) {
  t.field("panelLoading", &multiMyGamesEngine::panelLoading)
      .field("paused", &multiMyGamesEngine::paused)
      .method("actionBack", &multiMyGamesEngine::actionBack)
      .method("showLoadingPanel", &multiMyGamesEngine::showLoadingPanel)
      .method("hideLoadingPanel", &multiMyGamesEngine::hideLoadingPanel);
}

}  // namespace varnok
