// The duel run state lives on the duel result screen's class; the game flow reaches it here.
// The class itself is in duels/.
#pragma once

#include "duels/multiEndEngine.hpp"
