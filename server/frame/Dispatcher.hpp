// Serves one request from its endpoint name and form body to its reply: the frame checks
// (fields, signature, game version), the period settlement that fell due, then the endpoint's
// handler inside one transaction. Knows nothing of HTTP, so it is the same for every front end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "endpoints/EndpointTable.hpp"
#include "endpoints/EventSettlement.hpp"

namespace varnok::server {

struct Reply {
  int status = 200;
  std::string body;
};

class Dispatcher {
 public:
  Dispatcher(const ServerSettings& settings, Storage& storage, Clock clock, std::uint64_t seed);

  Reply handle(std::string_view endpoint, std::string_view body);
  // Whether the database answers a trivial query now (the server's readiness).
  bool databaseAnswers() { return context_.storage.answers(); }

 private:
  Reply serve(const Endpoint& endpoint, std::string_view body);
  void checkSignature(const Endpoint& endpoint, const Request& request) const;
  Json run(const Endpoint& endpoint, const Request& request);

  const ServerSettings& settings_;
  SharedRandom random_;
  ServerContext context_;
  EventSettlement settlement_;
};

// Compares two keys in time that does not depend on where they differ; case of hex digits ignored.
bool keysMatch(std::string_view expected, std::string_view received);

}  // namespace varnok::server
