// The 22 endpoints: for each, the fields whose texts make up its signed value, whether it writes,
// whether it turns away games older than the minimum version, the shape of its data, its handler.
#pragma once

#include <string_view>
#include <vector>

#include "endpoints/ServerContext.hpp"
#include "frame/Envelope.hpp"

namespace varnok::server {

// home: a read that wants the caller's waiting duels too (the profile), looked up with the player.
enum class Access { read, home, write };

using Handler = Json (*)(Call& call);

struct Endpoint {
  std::string_view name;
  std::vector<std::string_view> signedFields;
  Access access;
  bool checksVersion;
  DataShape shape;
  Handler handler;
};

const std::vector<Endpoint>& endpointTable();
const Endpoint* findEndpoint(std::string_view name);

}  // namespace varnok::server
