// Registers the event hub, the event game entry, the event result, the event leaderboard and the
// team choice under the names scene files, button bindings and the headless runner use.
#pragma once

namespace varnok {

void registerEventTypes();

}  // namespace varnok
