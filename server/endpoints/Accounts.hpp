// Players come into being with their first request: an unknown device id gets a new player with
// a generated, unique username.
#pragma once

#include <cstdint>
#include <string_view>

#include "endpoints/ServerContext.hpp"

namespace varnok::server {

Player ensurePlayer(Tx& tx, std::string_view uuid, std::int64_t now, SharedRandom& random);

}  // namespace varnok::server
