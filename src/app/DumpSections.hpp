// Wires the game's long-lived state into the headless runner's dump, section by section.
// Each subsystem adds its line here when its state exists; until then the defaults stand.
#pragma once

namespace varnok {

void registerDumpSections();

}  // namespace varnok
