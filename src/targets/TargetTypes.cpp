// Names under which scene files and the headless runner reach the target and trigger components.
// A repeat returns the first registration, so tests may call this freely.
#include "targets/TargetTypes.hpp"

#include "targets/ballStayTrigger.hpp"
#include "targets/ballTableDestroyTrigger.hpp"
#include "targets/basket2CanTrigger.hpp"
#include "targets/basketCanTrigger.hpp"
#include "targets/basketHideTrigger.hpp"
#include "targets/basketJumpObj.hpp"
#include "targets/basketTrigger.hpp"
#include "targets/basketTriggerCover.hpp"
#include "targets/basketTriggerCoverOne.hpp"
#include "targets/bottomTrigger.hpp"
#include "targets/bottomTrigger1.hpp"
#include "targets/bottomTriggerForJustBall.hpp"
#include "targets/bottomTriggerForJustBallPractice.hpp"
#include "targets/bottomTriggerStep.hpp"
#include "targets/bottomTriggerStep1.hpp"
#include "targets/breakObject.hpp"
#include "targets/breakTryObject.hpp"
#include "targets/breakTryObjectPractice.hpp"
#include "targets/coverTriggerStep.hpp"
#include "targets/coverTriggerStepArray.hpp"
#include "targets/hitObjSound.hpp"
#include "targets/objGoalMoveHelper.hpp"
#include "targets/objMoveHelper.hpp"
#include "targets/objSound.hpp"
#include "targets/objTurnHelper.hpp"
#include "targets/objTurnHelperWithLimit.hpp"
#include "targets/oneBasketHideTrigger.hpp"
#include "targets/passDestroyTrigger.hpp"
#include "targets/stay2ValidTrigger.hpp"
#include "targets/stayInvalidTrigger.hpp"
#include "targets/stayValidCanTrigger.hpp"
#include "targets/stayValidTrigger.hpp"
#include "targets/stayValidTriggerDestroy.hpp"
#include "targets/tableDestroyTrigger.hpp"
#include "targets/validGoalScoreTrigger.hpp"
#include "targets/validNoStayTrigger.hpp"
#include "targets/validScoreTrigger.hpp"
#include "targets/validTrigger.hpp"

namespace varnok {

// Fills the global type registry with the target components, one entry for each class, pairing the
// class with the string that scene files use for it. The strings are data shared with those files:
// after a class is renamed, its old string must stay or the scenes must change with it. A new
// component needs both its header above, since add is given the class itself, and an entry here.
// The function keeps no state, and the entries only make types known; the counting rules stay in
// the components.
void registerTargetTypes() {
  // Held by reference, so that the entries go into the shared registry and not into a local copy.
  auto& r = TypeRegistry::global();
  r.add<ballStayTrigger>("ballStayTrigger");
  r.add<ballTableDestroyTrigger>("ballTableDestroyTrigger");
  // The two can baskets are not interchangeable, although their fields have the same names. This
  // one counts any new name and sets its cap to 0 outside free play; basketCanTrigger also asks
  // basketJumpObj::canScore and sets its cap to 9 in free play. Swapping the strings would change
  // which throws score.
  r.add<basket2CanTrigger>("basket2CanTrigger");
  r.add<basketCanTrigger>("basketCanTrigger");
  r.add<basketHideTrigger>("basketHideTrigger");
  r.add<basketJumpObj>("basketJumpObj");
  r.add<basketTrigger>("basketTrigger");
  r.add<basketTriggerCover>("basketTriggerCover");
  r.add<basketTriggerCoverOne>("basketTriggerCoverOne");
  r.add<bottomTrigger>("bottomTrigger");
  // Here add takes a second type, bottomTrigger, which has its own entry just before. The string
  // still belongs to the first type, so "bottomTrigger1" in a scene means bottomTrigger1.
  r.add<bottomTrigger1, bottomTrigger>("bottomTrigger1");
  r.add<bottomTriggerForJustBall>("bottomTriggerForJustBall");
  r.add<bottomTriggerForJustBallPractice>("bottomTriggerForJustBallPractice");
  r.add<bottomTriggerStep>("bottomTriggerStep");
  // The same pairing as for bottomTrigger1, this time with bottomTriggerStep; dropping the second
  // type would leave the registry without that link.
  r.add<bottomTriggerStep1, bottomTriggerStep>("bottomTriggerStep1");
  r.add<breakObject>("breakObject");
  r.add<breakTryObject>("breakTryObject");
  // Registered with a single type: despite the shared start of the names, add is told of no tie to
  // breakTryObject.
  r.add<breakTryObjectPractice>("breakTryObjectPractice");
  r.add<coverTriggerStep>("coverTriggerStep");
  r.add<coverTriggerStepArray>("coverTriggerStepArray");
  r.add<hitObjSound>("hitObjSound");
  r.add<objGoalMoveHelper>("objGoalMoveHelper");
  r.add<objMoveHelper>("objMoveHelper");
  r.add<objSound>("objSound");
  r.add<objTurnHelper>("objTurnHelper");
  r.add<objTurnHelperWithLimit>("objTurnHelperWithLimit");
  r.add<oneBasketHideTrigger>("oneBasketHideTrigger");
  r.add<passDestroyTrigger>("passDestroyTrigger");
  r.add<stay2ValidTrigger>("stay2ValidTrigger");
  r.add<stayInvalidTrigger>("stayInvalidTrigger");
  r.add<stayValidCanTrigger>("stayValidCanTrigger");
  r.add<stayValidTrigger>("stayValidTrigger");
  r.add<stayValidTriggerDestroy>("stayValidTriggerDestroy");
  r.add<tableDestroyTrigger>("tableDestroyTrigger");
  r.add<validGoalScoreTrigger>("validGoalScoreTrigger");
  r.add<validNoStayTrigger>("validNoStayTrigger");
  r.add<validScoreTrigger>("validScoreTrigger");
  r.add<validTrigger>("validTrigger");
}

}  // namespace varnok
