// The count of open client connections, in all and per client address, against the caps of
// HttpLimits: a connection is admitted at accept and released when it closes.
#pragma once

#include <map>
#include <mutex>

#include <boost/asio/ip/address.hpp>

namespace varnok::server {

enum class Admission { admitted, overTotal, overAddress };

class ConnectionLedger {
 public:
  ConnectionLedger(int maxTotal, int maxPerAddress)
      : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

  // An admitted connection must be released exactly once; a refused one never is.
  Admission admit(const boost::asio::ip::address& client);
  void release(const boost::asio::ip::address& client);

 private:
  const int maxTotal_;
  const int maxPerAddress_;
  std::mutex mutex_;
  int total_ = 0;
  std::map<boost::asio::ip::address, int> perAddress_;
};

}  // namespace varnok::server
