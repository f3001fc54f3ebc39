// The countdown's timing: one second of lead, then each picture after half a second, held for
// one; the whistle releases play. With three pictures it ends at 5.5 seconds, before the first
// ball.
#include "play/startCountdownEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "play/gameEndEngine.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

using screen::playSound;
using screen::setShown;

// Outside multiplayer mode Start only destroys the panel; otherwise it hides the two buttons and
// starts a sequence that suspends at each wait. That sequence sets the shared
// gameEndEngine::paused flag, steps through the pictures, then clears the flag and destroys the
// panel.
void startCountdownEngine::Start() {
  if (!utilityEngine::isMultiplayerMode) {
    if (GameObject* panel = panelCountdown.get()) world().destroy(panel);
    return;
  }
  hideTopButtons();
  startSequence(countdownAnimation());
}

void startCountdownEngine::hideTopButtons() {
  setShown(buttonPlay, false);
  setShown(buttonPause, false);
}

void startCountdownEngine::HideAllImages() {
  for (const ObjectRef& image : images) setShown(image, false);
}

Task startCountdownEngine::countdownAnimation() {
  // The flag is cleared only after the last picture, so an early exit added to this sequence must
  // clear it too.
  gameEndEngine::paused = true;
  setShown(panelCountdown, true);
  HideAllImages();
  co_await wait(kLeadSeconds);
  for (const ObjectRef& image : images) {
    // Takes the previous picture away before the gap, so the pictures are separated by half a
    // second of empty panel.
    HideAllImages();
    co_await wait(kGapSeconds);
    setShown(image, true);
    playSound(soundsEngine::Sound::menu);
    // Each picture costs 1.5 seconds in total, so four would end at 1 + 4 * 1.5 = 7 seconds; an
    // empty list goes to the whistle after the lead.
    co_await wait(kPictureSeconds);
  }
  playSound(soundsEngine::Sound::whistle);
  gameEndEngine::paused = false;
  if (GameObject* panel = panelCountdown.get()) world().destroy(panel);
}

void startCountdownEngine::describe(TypeBuilder<startCountdownEngine>& t) {
  t.field("panelCountdown", &startCountdownEngine::panelCountdown)
      .field("buttonPlay", &startCountdownEngine::buttonPlay)
      .field("buttonPause", &startCountdownEngine::buttonPause)
      .field("images", &startCountdownEngine::images)
      .method("hideTopButtons", &startCountdownEngine::hideTopButtons)
      .method("HideAllImages", &startCountdownEngine::HideAllImages);
}

}  // namespace varnok
