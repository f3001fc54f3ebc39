// One client connection of the HTTP front end: waits for a request under the idle and request
// deadlines, routes it, has the Dispatcher answer it on the connection's own event loop and
// writes the reply back.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "frame/Dispatcher.hpp"
#include "http/GameServer.hpp"
#include "http/ConnectionLedger.hpp"
#include "http/AccessLog.hpp"
#include "http/HttpMetrics.hpp"
#include "http/StaticFiles.hpp"

namespace varnok::server {

// What every connection of one server shares; it outlives them all.
struct FrontEnd {
  const HttpLimits& limits;
  Dispatcher& dispatcher;
  ConnectionLedger& ledger;
  HttpMetrics& metrics;
  AccessLog* accessLog = nullptr;  // none unless server_access_log names a file
  const StaticFiles* webRoot =
      nullptr;  // the browser page; none unless server_web_root names a folder
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  // admitted: counted in the ledger for the client's address, released when the session ends.
  HttpSession(boost::asio::ip::tcp::socket socket, FrontEnd& front, boost::asio::ip::address client,
              bool admitted);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  // Serves requests until the client leaves, a deadline passes or a reply closes the connection.
  void start();
  // Answers 503 at once and closes: the client's address has too many connections open.
  void refuseBusy();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  void awaitRequest();
  void readRequest();
  void parseBuffered();
  void readMore();
  void sendContinue();
  void onRequest();
  void onReadError(boost::beast::error_code ec);
  void route(Request& request);
  void serveEndpoint(std::string_view endpoint, Request& request);
  void serveReadiness();
  void serveStatic(Request& request);
  void writeFile(bool keepAlive);
  void writeFileChunk(bool keepAlive);
  void reject(int status, std::string_view text, bool closeAfter = false);
  void reply(int status, std::string body, std::string_view contentType, bool closeAfter = false);
  bool compose(int status, std::string body, std::string_view contentType, bool closeAfter);
  void logAccess(int status, std::size_t bodyBytes);
  void writeAtOnce(bool keepAlive);
  void nextRequest();
  void writeRest(bool keepAlive);
  void onWritten(boost::beast::error_code ec, bool keepAlive);
  void lingerThenClose();
  void drain(std::size_t budget);

  boost::beast::tcp_stream stream_;
  FrontEnd& front_;
  boost::asio::ip::address client_;
  bool admitted_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::string reply_;  // the reply's head and body, as they go out
  std::size_t replySent_ = 0;
  bool keepAlive_ = false;
  std::string_view allowed_;  // the Allow header of a 405
  std::string extraHead_;     // further header lines of the next reply (a static file's)
  bool headOnly_ = false;     // the next reply goes without its body (HEAD)
  // A static file goes out after the head, a chunk at a time, each within the write deadline:
  // a phone on a slow network takes the whole page, a client that stops reading is dropped.
  std::shared_ptr<const std::string> fileBody_;
  std::size_t fileSent_ = 0;
  std::optional<std::size_t>
      fileLength_;  // Content-Length of the next reply, when its body goes apart
  std::chrono::steady_clock::time_point requestStarted_{};
};

}  // namespace varnok::server
