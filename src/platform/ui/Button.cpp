// Pressing a button: the scene's handler first, then code listeners, each failure logged.
// Listeners are copied first, since a handler may rebuild the very list the row sits in.
#include "platform/ui/Button.hpp"

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Handler.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

bool Button::press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  invokeHandler(onClick);
  std::vector<std::function<void()>> toRun = listeners;
  for (auto& fn : toRun) world().guarded(*this, "a button listener", fn);
  return true;
}

}  // namespace varnok
