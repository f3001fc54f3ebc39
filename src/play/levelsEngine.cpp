// The indicator takes six seconds of game time, as long as the thrower waits before the first
// ball of an arcade game; the play flag keeps drags away meanwhile.
#include "play/levelsEngine.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "play/gameEndEngine.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

// An arcade game runs the blinking sequence, while free play goes straight to its last two steps,
// clearing the play flag and destroying the panel. The sequence holds the flag, blinks the
// indicator picked by the current game's rank, then lets play go. It shares only that flag with
// the thrower, which times its first ball by itself.
void levelsEngine::Start() {
  if (!utilityEngine::enjoyMode) {
    startSequence(levelsAnimation());
    return;
  }
  holdPlay(false);
  removePanel();
}

Task levelsEngine::levelsAnimation() {
  utilityEngine* run = utilityEngine::instance.get();
  int k = run ? run->getCurrentGame().rank : 0;
  // An unknown rank is only logged: showLevel ignores it, and the flag is still held and released
  // on time.
  if (k < 0 || k >= static_cast<int>(levels.size()))
    debugLog("levelsEngine: no indicator for game " + std::to_string(k + 1) +
             " of the cup; the wait stays");
  holdPlay(true);
  if (GameObject* panel = panelLevels.get()) panel->setActive(true);
  // Four blinks of 0.5 s on and 0.5 s off make 4 s, and the 2 s hold brings the total to 6 s,
  // equal to playEngine::kArcadeStartDelay; change them together.
  for (int blink = 0; blink < kBlinks; ++blink) {
    showLevel(k, true);
    co_await wait(kBlinkSeconds);
    showLevel(k, false);
    co_await wait(kBlinkSeconds);
  }
  showLevel(k, true);
  if (soundsEngine* sounds = soundsEngine::instance.get())
    sounds->PlaySound(soundsEngine::Sound::level);
  co_await wait(kHoldSeconds);
  holdPlay(false);
  removePanel();
}

void levelsEngine::holdPlay(bool held) { gameEndEngine::paused = held; }

void levelsEngine::showLevel(int rank, bool shown) {
  if (rank < 0 || rank >= static_cast<int>(levels.size())) return;
  if (GameObject* indicator = levels[static_cast<size_t>(rank)].get()) indicator->setActive(shown);
}

void levelsEngine::removePanel() {
  if (GameObject* panel = panelLevels.get()) world().destroy(panel);
}

void levelsEngine::describe(TypeBuilder<levelsEngine>& t) {
  t.field("panelLevels", &levelsEngine::panelLevels).field("levels", &levelsEngine::levels);
}

}  // namespace varnok
