// The dump sections that come from game subsystems rather than from the engine itself.
// Registering twice replaces the same providers, so tests may call it freely.
#include "app/DumpSections.hpp"

#include "app/StateDump.hpp"
#include "duels/DuelDump.hpp"
#include "flow/FlowDump.hpp"
#include "online/OnlineDump.hpp"
#include "platform/physics/BodiesDump.hpp"
#include "play/PlayDump.hpp"

namespace varnok {

void registerDumpSections() {
  StateDump::setSection("run", [](World&) { return runStateJson(); });
  StateDump::setSection("board", [](World&) { return boardJson(); });
  StateDump::setSection("flags", [](World&) { return flagsJson(); });
  StateDump::setSection("duel", [](World&) { return duelStateJson(); });
  StateDump::setSection("profile", [](World&) { return profileJson(); });
  StateDump::setSection("popup", [](World&) { return popupJson(); });
  StateDump::setSection("bodies", [](World& world) { return bodiesJson(world); });
}

}  // namespace varnok
