// Start-up in its fixed order: silence, count the opening, report it, then the timed splash.
// The first menu screen sets the volume from the sound preference, so silence is only for now.
#include "flow/gameSplash.hpp"

#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "services/eventManager.hpp"

namespace varnok {

void gameSplash::describe(TypeBuilder<gameSplash>& t) {
  t.field("bgSound", &gameSplash::bgSound).method("loadMainScene", &gameSplash::loadMainScene);
}

void gameSplash::Start() {
  AudioBackend::current().setMasterVolume(0);
  if (utilityEngine* u = utilityEngine::instance.get()) {
    u->splashStartGame();
  } else {
    debugLog("gameSplash: no run state in the start-up scene; the opening is not counted");
  }
  eventManager::eventOpenGame(Services::get().device.version);
  startSequence(splashs());
}

Task gameSplash::splashs() {
  co_await wait(kSplashSeconds);
  if (GameObject* music = bgSound.get()) music->setActive(true);
  loadMainScene();
}

void gameSplash::loadMainScene() {
  if (utilityEngine* u = utilityEngine::instance.get()) u->GetMultiState();
  if (utilityEngine::isMultiplayerMode) {
    navigationEngine::actionGoMultiHome();
  } else {
    navigationEngine::actionGoHome();
  }
}

}  // namespace varnok
