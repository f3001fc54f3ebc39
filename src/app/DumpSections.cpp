// The dump sections that come from game subsystems rather than from the engine itself.
// Registering twice replaces the same providers, so tests may call it freely.
#include "app/DumpSections.hpp"

#include "app/StateDump.hpp"

namespace varnok {

void registerDumpSections() {}

}  // namespace varnok
