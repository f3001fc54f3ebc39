// Registers the platform's components; each game subsystem adds its own call here.
// Registration is idempotent, so tests and tools may call it more than once.
#include "app/RegisterTypes.hpp"

#include "duels/DuelTypes.hpp"
#include "events/EventTypes.hpp"
#include "flow/FlowTypes.hpp"
#include "flow/MenuTypes.hpp"
#include "localisation/LocalisationTypes.hpp"
#include "notifications/NotificationTypes.hpp"
#include "online/OnlineTypes.hpp"
#include "play/IntroTypes.hpp"
#include "play/ThrowTypes.hpp"
#include "play/PlayCoreTypes.hpp"
#include "platform/gfx/GfxTypes.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/ui/UiTypes.hpp"
#include "progress/ProgressTypes.hpp"
#include "services/ServicesTypes.hpp"
#include "social/SocialTypes.hpp"
#include "sound/SoundTypes.hpp"
#include "targets/TargetTypes.hpp"

namespace varnok {

void registerAllTypes() {
  registerUiTypes();
  registerPhysicsTypes();
  registerGfxTypes();
  registerSoundTypes();
  registerServicesTypes();
  registerFlowTypes();
  registerLocalisationTypes();
  registerOnlineTypes();
  registerDuelTypes();
  registerSocialTypes();
  registerEventTypes();
  registerNotificationTypes();
  registerMenuTypes();
  registerProgressTypes();
  registerIntroTypes();
  registerTargetTypes();
  registerThrowTypes();
  registerPlayCoreTypes();
}

}  // namespace varnok
