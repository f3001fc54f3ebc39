// The dump sections that come from game subsystems rather than from the engine itself. The
// scoreboard, the play flags, the duel run state and the online profile are the static state of
// their components, shown field by field as each component declares it.
// Registering twice replaces the same providers, so tests may call it freely.
#include "app/DumpSections.hpp"

#include "app/StateDump.hpp"
#include "duels/WSMain.hpp"
#include "duels/multiEndEngine.hpp"
#include "flow/FlowDump.hpp"
#include "online/OnlineDump.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/physics/BodiesDump.hpp"
#include "play/gameEndEngine.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {

void registerDumpSections() {
  StateDump::setSection("run", [](World&) { return runStateJson(); });
  StateDump::setSection("board", [](World&) { return staticStateJson<scoreBoardEngine>(); });
  StateDump::setSection("flags", [](World&) { return staticStateJson<gameEndEngine>(); });
  StateDump::setSection("duel", [](World&) { return staticStateJson<multiEndEngine>(); });
  StateDump::setSection("profile", [](World&) { return staticStateJson<WSMain>(); });
  StateDump::setSection("popup", [](World&) { return popupJson(); });
  StateDump::setSection("bodies", [](World& world) { return bodiesJson(world); });
}

}  // namespace varnok
