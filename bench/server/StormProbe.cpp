// Plain sockets and poll rather than an HTTP library, so that the probe sees each connect, write
// and read and can tell a refusal from a reset or a timeout, whatever the server does.
#include "StormProbe.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "EpollCeiling.hpp"

namespace varnok::serverbench {
namespace {

using StormClock = std::chrono::steady_clock;

// A storm comes from many machines: its connections leave from 127.0.0.2, 127.0.0.3 and so on,
// this many from each, so that the server's cap per client address does not hide it, while the
// probe, a player elsewhere, connects from 127.0.0.1.
constexpr int kStormConnectionsPerAddress = 100;

// Connects from `source` (host order; 0: any) without waiting for the handshake.
int openSocketTo(int port, std::uint32_t source = 0) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (source != 0) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(source);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int millisLeft(StormClock::time_point deadline) {
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - StormClock::now()).count();
  return static_cast<int>(std::max<long long>(0, left));
}

enum class Wait { ready, timedOut, failed };

// Waits until the socket is ready for the events or the deadline passes.
Wait waitFor(int fd, short events, StormClock::time_point deadline) {
  pollfd p{fd, events, 0};
  for (;;) {
    int ready = ::poll(&p, 1, millisLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Wait::timedOut;
    if (ready < 0) return Wait::failed;
    if (events == POLLOUT) {
      int error = 0;
      socklen_t size = sizeof error;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
      return error == 0 && (p.revents & POLLOUT) ? Wait::ready : Wait::failed;
    }
    return (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0 ? Wait::ready : Wait::failed;
  }
}

// Connections that the kernel has completed within the deadline; the others are closed.
std::vector<int> openConnections(int port, int count, StormClock::time_point deadline) {
  std::vector<int> opened;
  for (int i = 0; i < count; ++i) {
    int fd = openSocketTo(
        port, INADDR_LOOPBACK + 1 + static_cast<std::uint32_t>(i / kStormConnectionsPerAddress));
    if (fd < 0) continue;
    if (waitFor(fd, POLLOUT, deadline) == Wait::ready) opened.push_back(fd);
    else ::close(fd);
  }
  return opened;
}

void closeAll(const std::vector<int>& fds) {
  for (int fd : fds) ::close(fd);
}

enum class Outcome { answered, failed, timedOut };

// Whether the head holds the line (given in lower case), in any case.
bool headerSays(std::string_view head, std::string_view line) {
  auto lower = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  return std::search(head.begin(), head.end(), line.begin(), line.end(), lower) != head.end();
}

Outcome outcomeOf(Wait wait) {
  return wait == Wait::timedOut ? Outcome::timedOut : Outcome::failed;
}

Outcome sendAll(int fd, const std::string& bytes, StormClock::time_point deadline) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) sent += static_cast<std::size_t>(n);
    else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (Wait w = waitFor(fd, POLLOUT, deadline); w != Wait::ready) return outcomeOf(w);
    } else return Outcome::failed;
  }
  return Outcome::answered;  // everything sent: the reply may come
}

// Reads one whole reply (headers and Content-Length body) from a connection.
Outcome readReply(int fd, StormClock::time_point deadline, HttpAnswer& answer) {
  std::string in;
  char buffer[8192];
  for (;;) {
    if (long end = requestEnd(in); end != 0) {
      if (end < 0 || in.compare(0, 9, "HTTP/1.1 ") != 0) return Outcome::failed;
      answer.status = std::atoi(in.c_str() + 9);
      answer.closes = headerSays(std::string_view(in).substr(0, in.find("\r\n\r\n") + 2),
                                 "\r\nconnection: close");
      answer.body = in.substr(in.find("\r\n\r\n") + 4,
                              static_cast<std::size_t>(end) - in.find("\r\n\r\n") - 4);
      return Outcome::answered;
    }
    if (Wait w = waitFor(fd, POLLIN, deadline); w != Wait::ready) return outcomeOf(w);
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0) in.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || (errno != EAGAIN && errno != EINTR)) return Outcome::failed;
  }
}

std::string postRequest(const std::string& path, const std::string& body) {
  return "POST " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One request on the kept connection (a new one when it has none); the connection is dropped on
// any failure, as a player's client would drop it.
Outcome probeOnce(int port, int& fd, const std::string& request, int timeoutMillis,
                  HttpAnswer& answer) {
  auto deadline = StormClock::now() + std::chrono::milliseconds(timeoutMillis);
  if (fd < 0) {
    fd = openSocketTo(port);
    if (fd < 0) return Outcome::failed;
    if (Wait w = waitFor(fd, POLLOUT, deadline); w != Wait::ready) {
      ::close(fd);
      fd = -1;
      return outcomeOf(w);
    }
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  Outcome outcome = sendAll(fd, request, deadline);
  if (outcome == Outcome::answered) outcome = readReply(fd, deadline, answer);
  if (outcome == Outcome::answered && answer.status != 200) outcome = Outcome::failed;
  if (outcome != Outcome::answered ||
      answer.closes) {  // a server may end a kept connection after a reply
    ::close(fd);
    fd = -1;
  }
  return outcome;
}

// Sends the next byte of a request head that never ends to every slowloris connection, once a
// second until told to stop; counts the connections the server has closed.
void trickle(const std::vector<int>& fds, std::atomic<bool>& stop, std::atomic<int>& dropped) {
  const std::string head = "POST /webservice52.asmx/wsMain HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  std::vector<bool> alive(fds.size(), true);
  for (std::size_t next = 0; !stop; ++next) {
    char byte = next < head.size() ? head[next] : 'a';
    for (std::size_t i = 0; i < fds.size(); ++i)
      if (alive[i] && ::send(fds[i], &byte, 1, MSG_NOSIGNAL) < 0 && errno != EAGAIN) {
        alive[i] = false;
        ++dropped;
      }
    for (int tick = 0; tick < 10 && !stop; ++tick)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

double percentileOf(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1,
                         static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

}  // namespace

std::optional<HttpAnswer> postOnce(int port, const std::string& path, const std::string& body,
                                   int timeoutMillis) {
  int fd = -1;
  HttpAnswer answer;
  Outcome outcome = probeOnce(port, fd, postRequest(path, body), timeoutMillis, answer);
  if (fd >= 0) ::close(fd);
  if (outcome == Outcome::answered || answer.status != 0) return answer;
  return std::nullopt;
}

StormFigures runStormProbe(int port, const std::string& path, const std::string& body,
                           const StormOptions& o) {
  StormFigures f;
  std::vector<int> idle =
      openConnections(port, o.idle, StormClock::now() + std::chrono::seconds(1));
  std::vector<int> slow =
      openConnections(port, o.slowloris, StormClock::now() + std::chrono::seconds(1));
  f.idleOpened = static_cast<int>(idle.size());
  f.slowlorisOpened = static_cast<int>(slow.size());
  std::atomic<bool> stop{false};
  std::atomic<int> dropped{0};
  std::thread slowloris([&] { trickle(slow, stop, dropped); });
  std::this_thread::sleep_for(
      std::chrono::seconds(1));  // the storm is under way before the probe starts

  const std::string request = postRequest(path, body);
  std::vector<double> micros;
  int fd = -1;
  auto end = StormClock::now() + std::chrono::duration<double>(o.probeSeconds);
  while (StormClock::now() < end) {
    auto start = StormClock::now();
    HttpAnswer answer;
    Outcome outcome = probeOnce(port, fd, request, o.timeoutMillis, answer);
    if (outcome == Outcome::answered)
      micros.push_back(
          std::chrono::duration<double, std::micro>(StormClock::now() - start).count());
    else {
      ++f.failures;
      f.timeouts += outcome == Outcome::timedOut;
      if (outcome == Outcome::failed)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a refusal returns at once
    }
  }
  if (fd >= 0) ::close(fd);
  stop = true;
  slowloris.join();
  f.slowlorisDropped = dropped;
  closeAll(idle);
  closeAll(slow);
  std::sort(micros.begin(), micros.end());
  f.requests = static_cast<long>(micros.size());
  f.p50Micros = percentileOf(micros, 0.50);
  f.p99Micros = percentileOf(micros, 0.99);
  return f;
}

}  // namespace varnok::serverbench
