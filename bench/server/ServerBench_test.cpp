// The parts of the server comparison that could quietly measure the wrong thing: where the
// ceiling thinks a request ends, the CPU lists, and the storm probe's count of what failed.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "CpuPinning.hpp"
#include "EpollCeiling.hpp"
#include "ProcessCpu.hpp"
#include "StormProbe.hpp"

namespace varnok::serverbench {
namespace {

TEST(EpollCeilingRequestEnd, FindsTheEndOfHeadAndBody) {
  const std::string post = "POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello";
  struct Case {
    std::string buffer;
    long end;
  } cases[] = {
      {"", 0},
      {"GET / HTTP/1.1\r\nHost: x\r\n", 0},
      {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 27},
      {post.substr(0, post.size() - 1), 0},
      {post, static_cast<long>(post.size())},
      {post + post, static_cast<long>(post.size())},  // pipelined: the first one only
      {"POST / HTTP/1.1\r\ncontent-length:2\r\n\r\nab", 39},
      {"POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n", -1},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", -1},
      {"GET / HTTP/1.1\r\nX: " + std::string(17000, 'a'), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(requestEnd(c.buffer), c.end) << c.buffer.substr(0, 60);
}

TEST(CpuPinning, ReadsAndWritesTasksetLists) {
  EXPECT_EQ(parseCpuList("0-1"), (std::vector<int>{0, 1}));
  EXPECT_EQ(parseCpuList("0"), (std::vector<int>{0}));
  EXPECT_TRUE(parseCpuList("").empty());
  EXPECT_EQ(describeCores({0, 1, 2, 5, 7, 8}), "0-2,5,7-8");
  EXPECT_EQ(describeCores({}), "any");
  for (const char* bad : {"1-0", "x", "0-", "-1", "100000"})
    EXPECT_THROW(parseCpuList(bad), std::runtime_error) << bad;
}

// A process's CPU grows while it computes; a process that is not there has none.
TEST(ProcessCpu, ReadsTheCpuTimeOfAProcess) {
  std::optional<double> before = processCpuSeconds(::getpid());
  ASSERT_TRUE(before);
  volatile std::uint64_t sum = 0;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
       std::chrono::steady_clock::now() < until;)
    sum = sum + 1;
  EXPECT_GT(processCpuSeconds(::getpid()).value_or(0), *before + 0.05);
  EXPECT_FALSE(processCpuSeconds(-1));
}

int connectTo(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

std::size_t countReplies(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("HTTP/1.1 200 OK", at)) != std::string::npos; ++at)
    ++count;
  return count;
}

// Reads until the replies have all come, the connection ends or nothing comes for 2 s.
std::size_t readReplies(int fd, std::size_t expected) {
  timeval wait{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string in;
  char buffer[4096];
  for (ssize_t n; countReplies(in) < expected && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
    in.append(buffer, static_cast<std::size_t>(n));
  return countReplies(in);
}

TEST(EpollCeiling, AnswersEveryRequestOfAKeptConnection) {
  EpollCeiling ceiling("{\"ok\":1}", 2);
  auto answer = postOnce(ceiling.port(), "/webservice52.asmx/wsMain", "uuid=a", 2000);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->body, "{\"ok\":1}");

  // Two pipelined requests in one write, then a third a byte at a time: three replies in order.
  int fd = connectTo(ceiling.port());
  const std::string request = "POST /x HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc";
  const std::string twice = request + request;
  ASSERT_EQ(::send(fd, twice.data(), twice.size(), 0), static_cast<ssize_t>(twice.size()));
  for (char byte : request) ASSERT_EQ(::send(fd, &byte, 1, 0), 1);
  EXPECT_EQ(readReplies(fd, 3), 3u);
  ::close(fd);
}

TEST(StormProbe, CountsTheRequestsOfAServerThatNeverAnswersAsTimeouts) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 64),
            0);  // connections complete in the kernel, and nobody reads them
  socklen_t size = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);

  StormOptions options{10, 2, 0.5, 200};
  StormFigures f = runStormProbe(ntohs(address.sin_port), "/x", "a=b", options);
  EXPECT_EQ(f.idleOpened, 10);
  EXPECT_EQ(f.requests, 0);
  EXPECT_GE(f.timeouts, 2);
  EXPECT_EQ(f.failures, f.timeouts);
  ::close(listener);
}

TEST(StormProbe, TimesEveryRequestThatTheCeilingAnswers) {
  EpollCeiling ceiling("{}", 2);
  StormFigures f = runStormProbe(ceiling.port(), "/x", "a=b", StormOptions{50, 5, 0.3, 2000});
  EXPECT_EQ(f.idleOpened, 50);
  EXPECT_EQ(f.slowlorisOpened, 5);
  EXPECT_GT(f.requests, 0);
  EXPECT_EQ(f.failures, 0);
  EXPECT_GT(f.p99Micros, 0);
  EXPECT_LE(f.p50Micros, f.p99Micros);
}

}  // namespace
}  // namespace varnok::serverbench
