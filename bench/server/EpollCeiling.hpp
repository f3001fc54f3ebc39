// The ceiling of any HTTP front end on this machine: a bare epoll HTTP/1.1 server that answers
// every request with the same bytes, one listening socket (SO_REUSEPORT) and one epoll per thread.
#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace varnok::serverbench {

class EpollCeiling {
 public:
  // Listens on 127.0.0.1 on a free port with the given number of threads; every request, of any
  // method and path, gets a 200 with the body as application/json. Throws std::runtime_error
  // when it cannot listen.
  EpollCeiling(const std::string& body, int threads);
  ~EpollCeiling();
  EpollCeiling(const EpollCeiling&) = delete;
  EpollCeiling& operator=(const EpollCeiling&) = delete;

  int port() const { return port_; }

 private:
  void serve(int listener);

  std::string reply_;
  int port_ = 0;
  int stop_ = -1;  // an eventfd in every thread's epoll: readable once the server stops
  std::vector<int> listeners_;
  std::vector<std::thread> threads_;
};

// Where the request at the start of the buffer ends (headers and Content-Length body), 0 while it
// is not all there, -1 when it cannot be one (headers over 16 KiB, a bad Content-Length).
long requestEnd(std::string_view buffer);

}  // namespace varnok::serverbench
