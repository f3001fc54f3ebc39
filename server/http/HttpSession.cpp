// A connection's life: wait for the first byte (idle deadline), read the whole request (request
// deadline), route it, write the reply (write deadline), and again while the client keeps it alive.
// All of it, the Dispatcher's work included, runs on the one thread of the connection's event loop.
#include "http/HttpSession.hpp"

#include <exception>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/write.hpp>

#include "ServerLog.hpp"
#include "endpoints/EndpointTable.hpp"

namespace varnok::server {
namespace {

namespace net = boost::asio;
namespace http = boost::beast::http;
using boost::beast::error_code;

constexpr std::string_view kServicePrefix = "/webservice52.asmx/";
constexpr std::string_view kJsonType = "application/json; charset=utf-8";
constexpr std::string_view kTextType = "text/plain; charset=utf-8";
constexpr std::string_view kMetricsType = "text/plain; version=0.0.4; charset=utf-8";
constexpr std::size_t kFirstReadBytes = 4096;
// After a reply that closes the connection, what the client still sends is read and dropped for a
// moment: closing with unread bytes would reset the connection and could lose the reply itself.
constexpr std::size_t kLingerBytes = 64 * 1024;
constexpr auto kLingerTime = std::chrono::seconds(1);

bool isEndpointName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

std::string_view pathOf(std::string_view target) { return target.substr(0, target.find('?')); }

bool isParseError(const error_code& ec) {
  return &ec.category() == &http::make_error_code(http::error::bad_target).category() &&
         ec != http::error::end_of_stream && ec != http::error::partial_message;
}

}  // namespace

HttpSession::HttpSession(net::ip::tcp::socket socket, FrontEnd& front, net::ip::address client,
                         bool admitted)
    : stream_(std::move(socket)), front_(front), client_(std::move(client)), admitted_(admitted) {
  error_code ignored;
  stream_.socket().set_option(net::ip::tcp::no_delay(true),
                              ignored);          // else each reply waits for the delayed ACK
  stream_.socket().non_blocking(true, ignored);  // a worker's write (writeFromWorker) never waits
  front_.metrics.connectionOpened();
}

HttpSession::~HttpSession() {
  if (admitted_) front_.ledger.release(client_);
  front_.metrics.connectionClosed();
}

void HttpSession::start() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

void HttpSession::refuseBusy() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
    self->reply(503, "Too many connections from your address; try again later.\n", kTextType, true);
  });
}

void HttpSession::awaitRequest() {
  if (buffer_.size() > 0) return readRequest();  // the next request came with the last one
  stream_.expires_after(front_.limits.idleDeadline);
  stream_.async_read_some(buffer_.prepare(kFirstReadBytes),
                          [self = shared_from_this()](error_code ec, std::size_t n) {
                            if (ec) return self->onReadError(ec);
                            self->buffer_.commit(n);
                            self->readRequest();
                          });
}

void HttpSession::readRequest() {
  parser_.emplace();
  parser_->header_limit(GameServer::kMaxHeaderBytes);
  parser_->body_limit(GameServer::kMaxBodyBytes);
  stream_.expires_after(front_.limits.requestDeadline);
  parseBuffered();
}

// A game request mostly comes in one segment: parsing what is buffered first saves a read per
// request, and a read is only started for what is still missing.
void HttpSession::parseBuffered() {
  while (buffer_.size() > 0 && !parser_->is_done()) {
    bool hadHeader = parser_->is_header_done();
    error_code ec;
    std::size_t used = parser_->put(buffer_.data(), ec);
    buffer_.consume(used);
    if (ec == http::error::need_more) break;
    if (ec) return onReadError(ec);
    if (!hadHeader && parser_->is_header_done() &&
        boost::beast::iequals(parser_->get()[http::field::expect], "100-continue") &&
        !parser_->is_done())
      return sendContinue();
    if (used == 0) break;
  }
  if (parser_->is_done()) return onRequest();
  readMore();
}

void HttpSession::readMore() {
  stream_.async_read_some(buffer_.prepare(kFirstReadBytes),
                          [self = shared_from_this()](error_code ec, std::size_t n) {
                            if (ec) return self->onReadError(ec);
                            self->buffer_.commit(n);
                            self->parseBuffered();
                          });
}

// The client asked first whether the body is welcome (curl does for larger bodies): it is, since
// the parser has already refused a declared length over the limit.
void HttpSession::sendContinue() {
  auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                               parser_->get().version());
  http::async_write(stream_, *go, [self = shared_from_this(), go](error_code ec, std::size_t) {
    if (ec) return self->onReadError(ec);
    self->parseBuffered();
  });
}

void HttpSession::onRequest() {
  stream_.expires_never();
  requestStarted_ = std::chrono::steady_clock::now();
  Request& request = parser_->get();
  keepAlive_ = request.keep_alive();
  route(request);
}

void HttpSession::onReadError(error_code ec) {
  keepAlive_ = false;
  if (ec == http::error::body_limit) return reject(413, "The request body is over 16 KiB.\n", true);
  if (ec == http::error::header_limit)
    return reject(431, "The request header is too large.\n", true);
  if (isParseError(ec)) return reject(400, "Malformed HTTP request.\n", true);
  if (ec == boost::beast::error::timeout) front_.metrics.connectionTimedOut();
  // Otherwise the client left or broke the connection: the session ends and closes the socket.
}

void HttpSession::route(Request& request) {
  std::string_view path = pathOf(request.target());
  if (path.starts_with(kServicePrefix)) {
    std::string_view name = path.substr(kServicePrefix.size());
    if (!isEndpointName(name)) return reject(404, "Not found.\n");
    if (request.method() != http::verb::post) {
      allowed_ = "POST";
      return reject(405, "Only POST is served here.\n");
    }
    return serveEndpoint(name, request);
  }
  if (path != "/healthz" && path != "/readyz" && path != "/metrics") {
    if (!front_.webRoot) return reject(404, "Not found.\n");
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      allowed_ = "GET, HEAD";
      return reject(405, "Only GET and HEAD are served here.\n");
    }
    return serveStatic(request);
  }
  if (request.method() != http::verb::get) {
    allowed_ = "GET";
    return reject(405, "Only GET is served here.\n");
  }
  if (path == "/healthz") return reply(200, "ok\n", kTextType);
  if (path == "/readyz") return serveReadiness();
  reply(200, front_.metrics.prometheusText(), kMetricsType);
}

// On the event loop's own thread: a request is answered where it was read, without a hand-over
// to another thread and back. The loop's other connections wait meanwhile, which is why there are
// as many loops as the storage has connections.
void HttpSession::serveEndpoint(std::string_view endpoint, Request& request) {
  Reply answer;
  try {
    answer = front_.dispatcher.handle(endpoint, request.body());
  } catch (
      const std::exception& e) {  // the Dispatcher answers its own failures; this is a last guard
    serverLog("failed in " + std::string(endpoint) + ": " + e.what());
    answer = {500, "{\"data\":{},\"error\":{}}"};
  }
  const Endpoint* known = findEndpoint(endpoint);
  front_.metrics.countRequest(known ? known->name : "unknown", answer.status,
                              errCodeOf(answer.body),
                              std::chrono::steady_clock::now() - requestStarted_);
  writeAtOnce(compose(answer.status, std::move(answer.body), kJsonType, false));
}

// A reply mostly fits in the socket's send buffer at once: written straight away it costs no
// wait for the socket to be writable. The socket does not block; what it does not take now, the
// event loop writes.
void HttpSession::writeAtOnce(bool keepAlive) {
  error_code ec;
  replySent_ = stream_.socket().write_some(net::buffer(reply_), ec);
  if (!ec && replySent_ == reply_.size()) return keepAlive ? nextRequest() : lingerThenClose();
  if (!ec || ec == net::error::would_block || ec == net::error::try_again)
    return writeRest(keepAlive);
  // Otherwise the client broke the connection: the session ends here.
}

// A request the client sent along with the last one waits its turn behind the loop's other
// connections, so that one client's pipeline cannot hold the loop.
void HttpSession::nextRequest() {
  if (buffer_.size() == 0) return awaitRequest();
  net::post(stream_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

void HttpSession::serveReadiness() {
  bool ready = false;
  try {
    ready = front_.dispatcher.databaseAnswers();
  } catch (const std::exception&) {
    ready = false;
  }
  if (ready) return reply(200, "ready\n", kTextType);
  reply(503, "The database does not answer.\n", kTextType);
}

void HttpSession::serveStatic(Request& request) {
  auto header = [&](http::field f) { return std::string_view(request[f]); };
  StaticReply file = front_.webRoot->serve(
      {pathOf(request.target()), header(http::field::accept_encoding),
       header(http::field::if_none_match), header(http::field::if_modified_since)});
  if (file.status == 404) return reject(404, "Not found.\n");
  bool head = request.method() == http::verb::head;
  extraHead_ = std::move(file.headers);
  headOnly_ = head;
  if (file.status == 304) {
    file.contentType.clear();
    return writeRest(compose(304, std::string(), file.contentType, false));
  }
  fileLength_ = file.body->size();
  bool keepAlive = compose(file.status, std::string(), file.contentType, false);
  fileBody_ = head ? nullptr : std::move(file.body);
  fileSent_ = 0;
  writeFile(keepAlive);
}

// The head first, then the file's chunks.
void HttpSession::writeFile(bool keepAlive) {
  stream_.expires_after(front_.limits.writeDeadline);
  net::async_write(stream_, net::buffer(reply_),
                   [self = shared_from_this(), keepAlive](error_code ec, std::size_t) {
                     if (ec) return self->onWritten(ec, keepAlive);
                     self->writeFileChunk(keepAlive);
                   });
}

void HttpSession::writeFileChunk(bool keepAlive) {
  constexpr std::size_t kFileChunkBytes = 64 * 1024;
  if (!fileBody_ || fileSent_ >= fileBody_->size()) {
    fileBody_.reset();
    return onWritten({}, keepAlive);
  }
  std::size_t size = std::min(kFileChunkBytes, fileBody_->size() - fileSent_);
  stream_.expires_after(front_.limits.writeDeadline);
  net::async_write(stream_, net::buffer(fileBody_->data() + fileSent_, size),
                   [self = shared_from_this(), keepAlive](error_code ec, std::size_t written) {
                     if (ec) {
                       self->fileBody_.reset();
                       return self->onWritten(ec, keepAlive);
                     }
                     self->fileSent_ += written;
                     self->writeFileChunk(keepAlive);
                   });
}

void HttpSession::reject(int status, std::string_view text, bool closeAfter) {
  front_.metrics.countRejected(status);
  reply(status, std::string(text), kTextType, closeAfter);
}

void HttpSession::reply(int status, std::string body, std::string_view contentType,
                        bool closeAfter) {
  writeRest(compose(status, std::move(body), contentType, closeAfter));
}

// Builds the reply's bytes, head and body, in one buffer; returns whether the connection stays
// open after it. The head is that of Beast's serializer, written here without its per-field
// allocations, since every request pays for it.
bool HttpSession::compose(int status, std::string body, std::string_view contentType,
                          bool closeAfter) {
  bool keepAlive = keepAlive_ && !closeAfter;
  unsigned version = parser_ ? parser_->get().version() : 11;
  std::string_view reason = http::obsolete_reason(static_cast<http::status>(status));
  reply_.clear();
  reply_.reserve(128 + contentType.size() + extraHead_.size() + body.size());
  reply_.append(version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ")
      .append(std::to_string(status))
      .append(" ")
      .append(reason);
  if (!contentType.empty()) reply_.append("\r\nContent-Type: ").append(contentType);
  reply_.append(extraHead_);
  if (status == 405) reply_.append("\r\nAllow: ").append(allowed_);
  if (version == 10 && keepAlive) reply_.append("\r\nConnection: keep-alive");
  if (version != 10 && !keepAlive) reply_.append("\r\nConnection: close");
  // A 304 carries no body and no length; a HEAD reply the length of the body it leaves out.
  std::size_t length = fileLength_.value_or(body.size());
  if (status != 304) reply_.append("\r\nContent-Length: ").append(std::to_string(length));
  reply_.append("\r\n\r\n");
  if (!headOnly_) reply_.append(body);
  replySent_ = 0;
  if (front_.accessLog) logAccess(status, headOnly_ ? 0 : length);
  extraHead_.clear();
  headOnly_ = false;
  fileLength_.reset();
  return keepAlive;
}

void HttpSession::logAccess(int status, std::size_t bodyBytes) {
  bool read = parser_ && parser_->is_header_done();
  auto view = [](boost::beast::string_view v) { return std::string_view(v.data(), v.size()); };
  std::string_view method = read ? view(parser_->get().method_string()) : std::string_view("-");
  std::string_view target = read ? view(parser_->get().target()) : std::string_view("-");
  auto took = read ? std::chrono::steady_clock::now() - requestStarted_
                   : std::chrono::steady_clock::duration::zero();
  front_.accessLog->record(client_.to_string(), method, target, status, bodyBytes, took);
}

void HttpSession::writeRest(bool keepAlive) {
  stream_.expires_after(front_.limits.writeDeadline);
  net::async_write(stream_, net::buffer(reply_) + replySent_,
                   [self = shared_from_this(), keepAlive](error_code ec, std::size_t) {
                     self->onWritten(ec, keepAlive);
                   });
}

void HttpSession::onWritten(error_code ec, bool keepAlive) {
  if (ec) {
    if (ec == boost::beast::error::timeout) front_.metrics.connectionTimedOut();
    return;
  }
  if (!keepAlive) return lingerThenClose();
  nextRequest();
}

void HttpSession::lingerThenClose() {
  error_code ignored;
  stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(kLingerTime);
  buffer_.clear();
  drain(kLingerBytes);
}

void HttpSession::drain(std::size_t budget) {
  stream_.async_read_some(buffer_.prepare(kFirstReadBytes), [self = shared_from_this(), budget](
                                                                error_code ec, std::size_t n) {
    if (ec || n >= budget) return;  // the client closed too, the time ran out, or it sends too much
    self->buffer_.clear();
    self->drain(budget - n);
  });
}

}  // namespace varnok::server
