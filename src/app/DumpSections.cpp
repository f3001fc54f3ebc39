// The dump sections that come from game subsystems rather than from the engine itself.
// Registering twice replaces the same providers, so tests may call it freely.
#include "app/DumpSections.hpp"

#include "app/StateDump.hpp"
#include "flow/FlowDump.hpp"

namespace varnok {

void registerDumpSections() {
  StateDump::setSection("run", [](World&) { return runStateJson(); });
  StateDump::setSection("duel", [](World&) { return duelStateJson(); });
}

}  // namespace varnok
