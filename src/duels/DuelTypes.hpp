// Registers the online home, new game, invitation, my games and duel result components under
// the names scene files, button bindings and the headless runner use.
#pragma once

namespace varnok {

void registerDuelTypes();

}  // namespace varnok
