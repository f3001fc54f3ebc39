// Leaving the online leaderboard. `paused` marks that the screen is on its way out, so a second
// press does not ask for the online home twice.
#include "social/multiLeaderboardEngine.hpp"

#include "flow/navigationEngine.hpp"
#include "online/ScreenHelpers.hpp"

namespace varnok {

void multiLeaderboardEngine::Start() {
  paused = false;
  hideLoadingPanel();
}

void multiLeaderboardEngine::actionBack() {
  if (paused) return;
  screen::playClick();
  paused = true;
  showLoadingPanel();
  navigationEngine::actionGoMultiHome();
}

void multiLeaderboardEngine::showLoadingPanel() { screen::setShown(panelLoading, true); }

void multiLeaderboardEngine::hideLoadingPanel() { screen::setShown(panelLoading, false); }

void multiLeaderboardEngine::describe(TypeBuilder<multiLeaderboardEngine>& t) {
  t.field("panelLoading", &multiLeaderboardEngine::panelLoading)
      .field("paused", &multiLeaderboardEngine::paused)
      .method("actionBack", &multiLeaderboardEngine::actionBack)
      .method("showLoadingPanel", &multiLeaderboardEngine::showLoadingPanel)
      .method("hideLoadingPanel", &multiLeaderboardEngine::hideLoadingPanel);
}

}  // namespace varnok
