// Raw sockets rather than an HTTP library, since the faults are exactly what a library is made
// to prevent: a reply cut off in the middle, a reset, a length that is never reached.
#include "support/FaultServer.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace varnok::testsupport {

namespace {

using nlohmann::json;

// Answers HTTP requests on a loopback port with canned replies, spoiled in the way the current
// Fault says. One thread accepts connections and gives each its own thread, where serve() reads a
// whole request and answer() records its endpoint and sends or withholds the reply. The mutex
// guards the fault, the recorded posts and the list of threads. Waits on sockets last at most this
// many milliseconds at a time, so that the threads notice stopping_ and the destructor can join
// them.
constexpr int kTickMs = 50;

// Any status other than 200 and 404 is sent as 500.
const char* statusLine(int status) {
  switch (status) {
    case 200: return "HTTP/1.1 200 OK\r\n";
    case 404: return "HTTP/1.1 404 Not Found\r\n";
    default: return "HTTP/1.1 500 Internal Server Error\r\n";
  }
}

// The declared length is taken as given and need not match what follows, which the faults rely on.
// With a null pointer the header is left out, and the end of the body is then the closing of the
// connection.
std::string headers(int status, const std::string* declaredLength) {
  std::string text = statusLine(status);
  text += "Content-Type: application/json; charset=utf-8\r\nConnection: close\r\n";
  if (declaredLength) text += "Content-Length: " + *declaredLength + "\r\n";
  return text + "\r\n";
}

std::string replyWithLength(int status, const std::string& body) {
  std::string length = std::to_string(body.size());
  return headers(status, &length) + body;
}

// False once the peer has gone (it gave up on a reply it did not want, or timed out).
bool sendAll(int connection, const char* data, size_t size) {
  while (size > 0) {
    // send() may take only part of the data, so the loop goes on from where it stopped.
    // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE would end the
    // test process.
    ssize_t n = ::send(connection, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
bool sendAll(int connection, const std::string& text) {
  return sendAll(connection, text.data(), text.size());
}

// A profile reply whose name runs to ten megabytes, sent a piece at a time.
void sendHugeBody(int connection) {
  const std::string head = R"({"data":{"id":7,"username":")";
  const std::string tail = R"("},"error":null})";
  std::string piece(64 * 1024, 'a');
  // Head, filler and tail together make exactly kHugeBodyBytes, the length that the declared
  // variant announces.
  size_t filler = FaultServer::kHugeBodyBytes - head.size() - tail.size();
  if (!sendAll(connection, head)) return;
  for (size_t sent = 0; sent < filler; sent += piece.size()) {
    // The last piece is cut to what is left: a filler of 100,000 bytes would go out as 65,536 and
    // then 34,464.
    if (!sendAll(connection, piece.data(), std::min(piece.size(), filler - sent))) return;
  }
  sendAll(connection, tail);
}

// Keeps the shape and the member names but changes the type of each plain value:
// {"id":7,"username":"bob"} becomes {"id":"7","username":3}. Null stays null.
json withWrongTypes(const json& value) {
  if (value.is_object() || value.is_array()) {
    json out = value;
    for (auto& member : out) member = withWrongTypes(member);
    return out;
  }
  if (value.is_number()) return value.dump();
  if (value.is_string()) return static_cast<int>(value.get<std::string>().size());
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  return value;
}

// A close that sends a reset instead of an orderly end.
void resetConnection(int connection) {
  // Lingering switched on with a time of zero makes close() drop unsent data and send the reset.
  linger abort{1, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  ::close(connection);
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const char* faultName(Fault fault) {
  switch (fault) {
    case Fault::none: return "none";
    case Fault::refuse: return "refusedConnection";
    case Fault::resetMidBody: return "resetMidBody";
    case Fault::stall: return "stallPastTheTimeOut";
    case Fault::status500: return "http500";
    case Fault::truncatedJson: return "truncatedJson";
    case Fault::hugeDeclaredBody: return "tenMegabytesDeclared";
    case Fault::hugeUndeclaredBody: return "tenMegabytesUndeclared";
    case Fault::wrongTypes: return "membersOfTheWrongType";
  }
  return "unknown";
}

FaultServer::FaultServer(std::map<std::string, std::string> healthyReplies, Fault fault)
    : healthy_(std::move(healthyReplies)), fault_(fault) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::runtime_error("fault server: no socket");
  // The port stays zero, which asks the system for a free one; getsockname() then tells which it
  // was. Binding happens even for Fault::refuse, so uri() is valid before anything listens.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(socket_);
    throw std::runtime_error("fault server: cannot bind a loopback port");
  }
  port_ = ntohs(address.sin_port);
  // A bound port that does not listen answers every connection with a refusal.
  if (fault != Fault::refuse) startListening();
}

FaultServer::~FaultServer() {
  {
    // Although the flag is atomic, it is set under the mutex: a stalled thread could otherwise
    // test it, miss the notification and then sleep for good.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // The acceptor ends first, so no connection thread can be added after the list is taken below.
  // It was never started if the server only refused.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    // The threads are moved out and joined without the lock, since answer() needs the mutex to
    // finish.
    connections.swap(connections_);
  }
  for (std::thread& t : connections) t.join();
  ::close(socket_);
}

std::string FaultServer::uri() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/webservice52.asmx/";
}

// The change applies to requests answered from now on; one already stalled stays so until
// destruction. Refusing is possible only before the first listen, as a listening socket cannot go
// back.
void FaultServer::setFault(Fault fault) {
  std::lock_guard lock(mutex_);
  if (fault == Fault::refuse && listening_)
    throw std::logic_error("fault server: already listening");
  fault_ = fault;
  if (fault != Fault::refuse && !listening_) startListening();
}

std::vector<std::string> FaultServer::posts() const {
  std::lock_guard lock(mutex_);
  return posts_;
}

// Must run only once, which setFault() ensures through listening_: assigning to a thread that is
// still joinable would end the process.
void FaultServer::startListening() {
  if (::listen(socket_, 16) != 0) throw std::runtime_error("fault server: cannot listen");
  listening_ = true;
  acceptor_ = std::thread([this] { acceptLoop(); });
}

void FaultServer::acceptLoop() {
  while (!stopping_) {
    pollfd ready{socket_, POLLIN, 0};
    if (::poll(&ready, 1, kTickMs) <= 0) continue;
    int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    // The new thread owns the connection and closes it on every way out. Finished threads stay in
    // the list until the destructor joins them.
    connections_.emplace_back([this, connection] { serve(connection); });
  }
}

// Reads one request (headers, then the body its length gives) and answers it.
void FaultServer::serve(int connection) {
  std::string request;
  size_t headerEnd = std::string::npos;
  size_t wanted = 0;
  bool continued = false;
  char buffer[4096];
  while (!stopping_) {
    if (headerEnd == std::string::npos &&
        (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
      std::string head = lowered(request.substr(0, headerEnd));
      size_t at = head.find("\r\ncontent-length:");
      // Header names were lowered because their case is free, and 17 is the length of the text
      // searched for. With headers ending at 120 and a length of 25, the request is complete at
      // 120 + 4 + 25 = 149 bytes; without the header there is no body.
      wanted = headerEnd + 4 + (at == std::string::npos ? 0 : std::stoul(head.substr(at + 17)));
    }
    if (headerEnd != std::string::npos) {
      // A client that sends this header may hold its body back until it gets the interim reply.
      // The flag keeps it to one, as the loop passes here after each read.
      if (!continued &&
          lowered(request.substr(0, headerEnd)).find("expect: 100-continue") != std::string::npos) {
        sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
        continued = true;
      }
      if (request.size() >= wanted) break;
    }
    pollfd ready{connection, POLLIN, 0};
    if (::poll(&ready, 1, kTickMs) <= 0) continue;
    ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  if (stopping_ || headerEnd == std::string::npos || request.size() < wanted) {
    ::close(connection);
    return;
  }
  // "POST /webservice52.asmx/wsMain HTTP/1.1": the endpoint is the path's last part.
  std::string target = request.substr(0, request.find("\r\n"));
  size_t pathEnd = target.rfind(' ');
  // Searching back from the last space skips the slash in "HTTP/1.1". In the example the slash is
  // at 23 and the space at 30, which gives the 6 characters from 24 on.
  size_t slash = target.rfind('/', pathEnd);
  answer(connection, target.substr(slash + 1, pathEnd - slash - 1));
}

void FaultServer::answer(int connection, const std::string& endpoint) {
  Fault fault;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so posts() also lists endpoints that have no reply and get a
    // 404.
    posts_.push_back(endpoint);
    fault = fault_;
  }
  auto healthy = healthy_.find(endpoint);
  if (healthy == healthy_.end() && fault != Fault::stall) {
    sendAll(connection, replyWithLength(404, ""));
    ::close(connection);
    return;
  }
  // Only a stall gets here without a healthy reply, and it never uses the body.
  const std::string& body = healthy == healthy_.end() ? std::string() : healthy->second;
  switch (fault) {
    case Fault::none:
    case Fault::refuse: sendAll(connection, replyWithLength(200, body)); break;
    // Announces the full length, sends half and resets. It returns at once because
    // resetConnection() has closed the descriptor, whose number another thread may already be
    // using.
    case Fault::resetMidBody: {
      std::string length = std::to_string(body.size());
      sendAll(connection, headers(200, &length) + body.substr(0, body.size() / 2));
      resetConnection(connection);
      return;
    }
    case Fault::stall: {
      std::unique_lock lock(mutex_);
      // Waiting releases the mutex, so other requests are still served. No reply is sent; the
      // connection closes when the server is destroyed.
      stopped_.wait(lock, [this] { return stopping_.load(); });
      break;
    }
    case Fault::status500:
      sendAll(connection, replyWithLength(500, R"({"Message":"There was an error"})"));
      break;
    case Fault::truncatedJson:
      // The length is that of the cut text, so the HTTP reply is complete and only the JSON in it
      // is broken.
      sendAll(connection, replyWithLength(200, body.substr(0, body.size() / 2)));
      break;
    case Fault::hugeDeclaredBody: {
      std::string length = std::to_string(kHugeBodyBytes);
      if (sendAll(connection, headers(200, &length))) sendHugeBody(connection);
      break;
    }
    case Fault::hugeUndeclaredBody:
      if (sendAll(connection, headers(200, nullptr))) sendHugeBody(connection);
      break;
    case Fault::wrongTypes:
      // The healthy reply has to be valid JSON here, since it is parsed before its types are
      // changed.
      sendAll(connection, replyWithLength(200, withWrongTypes(json::parse(body)).dump()));
      break;
  }
  ::shutdown(connection, SHUT_WR);
  ::close(connection);
}

}  // namespace varnok::testsupport
