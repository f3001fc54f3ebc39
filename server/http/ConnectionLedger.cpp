// Admission by the connection caps. One lock: it is taken twice per connection, never per request.
#include "http/ConnectionLedger.hpp"

namespace varnok::server {

Admission ConnectionLedger::admit(const boost::asio::ip::address& client) {
  std::lock_guard lock(mutex_);
  if (total_ >= maxTotal_) return Admission::overTotal;
  int& fromClient = perAddress_[client];
  if (fromClient >= maxPerAddress_) {
    if (fromClient == 0) perAddress_.erase(client);
    return Admission::overAddress;
  }
  ++fromClient;
  ++total_;
  return Admission::admitted;
}

void ConnectionLedger::release(const boost::asio::ip::address& client) {
  std::lock_guard lock(mutex_);
  --total_;
  auto it = perAddress_.find(client);
  if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
}

}  // namespace varnok::server
