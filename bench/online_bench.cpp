// What the online frame costs a frame: polling the HTTP client with requests in flight (the
// server holds its answers), and building one signed, encoded request form.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "online/WSUtility.hpp"
#include "platform/Services.hpp"
#include "platform/base/Config.hpp"
#include "platform/net/FormEncoding.hpp"
#include "platform/net/HttpClient.hpp"

namespace {

// A listening socket that never accepts: connections open and their requests wait for ever.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 128);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string uri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/webservice52.asmx/";
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

void PollWithRequestsInFlight(benchmark::State& state) {
  SilentServer server;
  varnok::HttpClient client;
  std::vector<std::shared_ptr<varnok::HttpExchange>> waiting;
  for (int i = 0; i < state.range(0); ++i)
    waiting.push_back(client.postForm(server.uri() + "wsMain", "uuid=x&key=y"));
  for (int i = 0; i < 20; ++i) client.poll();  // connected and sent: from here on only waiting
  for (auto _ : state) client.poll();
  state.counters["inFlight"] = static_cast<double>(client.inFlight());
}
BENCHMARK(PollWithRequestsInFlight)->Arg(1)->Arg(4)->Arg(16);

void BuildSignedForm(benchmark::State& state) {
  varnok::Config config;
  config.set("service_uri", "http://127.0.0.1:8080/webservice52.asmx/");
  config.set("request_salt", "bench-salt");
  varnok::Services& services = varnok::Services::get();
  services.config = &config;
  services.device = {"0f3c2a9e-7d41-4a51-9c1e-55d0b6a4e2f1", "English", "en", "TR", "0.1.0"};
  for (auto _ : state) {
    std::string body = varnok::encodeForm(
        varnok::WSUtility::formFor("wsGameEnd", "57", {{"id", "57"}, {"score", "12"}}));
    benchmark::DoNotOptimize(body);
  }
  services.config = nullptr;
}
BENCHMARK(BuildSignedForm);

}  // namespace
