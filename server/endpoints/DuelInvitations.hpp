// Friendly duels: an invitation by username or from the friend list opens a duel of the friendly
// kind that waits for the invited player's answer.
#pragma once

#include "endpoints/ServerContext.hpp"
#include "frame/Envelope.hpp"

namespace varnok::server {

// Opens the invitation (or, for a retry, finds the one already waiting) and returns its reply.
Json inviteToDuel(Call& call, const Player& invited);

}  // namespace varnok::server
