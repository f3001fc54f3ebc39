// Leaving the online leaderboard: `paused` marks that the screen is on its way out, and the
// loading overlay covers it until the online home has loaded.
#include "social/multiLeaderboardEngine.hpp"

#include "flow/navigationEngine.hpp"
#include "flow/ScreenHelpers.hpp"

namespace varnok {

void multiLeaderboardEngine::Start() {
  paused = false;
  hideLoadingPanel();
}

void multiLeaderboardEngine::actionBack() {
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
