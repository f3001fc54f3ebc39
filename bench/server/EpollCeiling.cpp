// Level-triggered epoll with non-blocking sockets; each connection keeps what it has read and what
// it still has to write, so pipelined and keep-alive requests are answered in order.
#include "EpollCeiling.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace varnok::serverbench {
namespace {

constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr long kMaxBodyBytes = 1 << 20;

struct CeilingConnection {
  int fd;
  std::string in;
  std::string out;
  std::size_t written = 0;
  bool waitsToWrite = false;  // EPOLLOUT is asked for: a reply did not fit the socket buffer
};

// The Content-Length of the headers (case-insensitive name), 0 without one, -1 when malformed.
long contentLength(std::string_view headers) {
  constexpr std::string_view name = "\r\ncontent-length:";
  auto it =
      std::search(headers.begin(), headers.end(), name.begin(), name.end(),
                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  if (it == headers.end()) return 0;
  std::size_t at = static_cast<std::size_t>(it - headers.begin()) + name.size();
  while (at < headers.size() && headers[at] == ' ') ++at;
  long length = 0;
  std::size_t digits = 0;
  for (; at < headers.size() && std::isdigit(static_cast<unsigned char>(headers[at]));
       ++at, ++digits) {
    length = length * 10 + (headers[at] - '0');
    if (length > kMaxBodyBytes) return -1;
  }
  return digits == 0 ? -1 : length;
}

int listenOn(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 4096) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("the epoll ceiling cannot listen on port " + std::to_string(port));
  }
  return fd;
}

int boundPort(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

// Reads what the socket has, queues a reply for every whole request; false when the connection
// ends.
bool readRequests(CeilingConnection& c, const std::string& reply) {
  char buffer[16384];
  for (;;) {
    ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      c.in.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    break;
  }
  std::size_t used = 0;
  for (long end; (end = requestEnd(std::string_view(c.in).substr(used))) != 0;
       used += static_cast<std::size_t>(end)) {
    if (end < 0) return false;
    c.out += reply;
  }
  c.in.erase(0, used);
  return true;
}

// Writes what is queued; false when the connection ends.
bool writeReplies(CeilingConnection& c) {
  while (c.written < c.out.size()) {
    ssize_t n = ::send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
    if (n > 0) {
      c.written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
  c.out.clear();
  c.written = 0;
  return true;
}

using CeilingConnections = std::unordered_set<CeilingConnection*>;

void acceptAll(int listener, int epoll, CeilingConnections& open) {
  for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    auto* c = new CeilingConnection{fd, {}, {}, 0, false};
    event.data.ptr = c;
    ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
    open.insert(c);
  }
}

// Taken out of the epoll first: a close alone leaves it in while any other descriptor of the
// socket lives, such as the copy a process being spawned holds until its exec, and the epoll
// would go on reporting the deleted connection.
void closeConnection(int epoll, CeilingConnection* c) {
  ::epoll_ctl(epoll, EPOLL_CTL_DEL, c->fd, nullptr);
  ::close(c->fd);
  delete c;
}

// One readiness event of a connection; false when the connection is to be closed. The epoll
// interest changes only when a reply is left half-written, which keeps the common path to a
// recv and a send.
bool serveConnection(CeilingConnection& c, std::uint32_t events, int epoll,
                     const std::string& reply) {
  if (events & (EPOLLERR | EPOLLHUP)) return false;
  if (!readRequests(c, reply) || !writeReplies(c)) return false;
  bool waits = !c.out.empty();
  if (waits != c.waitsToWrite) {
    epoll_event want{};
    want.events = EPOLLIN | EPOLLRDHUP | (waits ? static_cast<std::uint32_t>(EPOLLOUT) : 0u);
    want.data.ptr = &c;
    ::epoll_ctl(epoll, EPOLL_CTL_MOD, c.fd, &want);
    c.waitsToWrite = waits;
  }
  return true;
}

}  // namespace

long requestEnd(std::string_view buffer) {
  std::size_t headersEnd = buffer.find("\r\n\r\n");
  if (headersEnd == std::string::npos) return buffer.size() > kMaxHeaderBytes ? -1 : 0;
  if (headersEnd > kMaxHeaderBytes) return -1;
  long body = contentLength(buffer.substr(0, headersEnd + 2));
  if (body < 0) return -1;
  long end = static_cast<long>(headersEnd) + 4 + body;
  return static_cast<long>(buffer.size()) >= end ? end : 0;
}

EpollCeiling::EpollCeiling(const std::string& body, int threads) {
  reply_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nKeep-Alive: timeout=5, max=100000\r\n\r\n" + body;
  stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  try {
    for (int t = 0; t < std::max(1, threads); ++t) {
      listeners_.push_back(listenOn(port_));
      if (port_ == 0) port_ = boundPort(listeners_.back());
    }
  } catch (...) {
    for (int fd : listeners_) ::close(fd);
    ::close(stop_);
    throw;
  }
  for (int listener : listeners_) threads_.emplace_back([this, listener] { serve(listener); });
}

EpollCeiling::~EpollCeiling() {
  std::uint64_t one = 1;
  if (::write(stop_, &one, sizeof one) < 0) {
  }  // the threads see it readable; nothing to do if the write failed, as it cannot for an eventfd
  for (std::thread& t : threads_) t.join();
  for (int fd : listeners_) ::close(fd);
  ::close(stop_);
}

void EpollCeiling::serve(int listener) {
  int epoll = ::epoll_create1(EPOLL_CLOEXEC);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.ptr = nullptr;  // the listener: connections carry their state instead
  ::epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &event);
  event.data.ptr = &stop_;
  ::epoll_ctl(epoll, EPOLL_CTL_ADD, stop_, &event);
  CeilingConnections open;
  epoll_event events[256];
  for (bool running = true; running;) {
    int ready = ::epoll_wait(epoll, events, 256, -1);
    for (int i = 0; i < ready; ++i) {
      void* which = events[i].data.ptr;
      if (which == &stop_) running = false;
      else if (which == nullptr) acceptAll(listener, epoll, open);
      else if (!serveConnection(*static_cast<CeilingConnection*>(which), events[i].events, epoll,
                                reply_)) {
        open.erase(static_cast<CeilingConnection*>(which));
        closeConnection(epoll, static_cast<CeilingConnection*>(which));
      }
    }
  }
  for (CeilingConnection* c : open) closeConnection(epoll, c);
  ::close(epoll);
}

}  // namespace varnok::serverbench
