// The browser page served by the game server (server_web_root): the right file or none, whatever
// the path tries (encoded dots, hidden names, symbolic links out of the folder), the build's gzip
// copy when the client takes it, MIME types, cache headers, HEAD and conditional GETs, and the
// game's own paths answered as before.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ServerFixture.hpp"
#include "http/StaticFiles.hpp"

namespace varnok::servertest {
namespace staticroute {

namespace fs = std::filesystem;

// Sends one request on a connection of its own and returns all the server sent until it closed.
std::string rawExchange(int port, const std::string& request) {
  // A failed connection or a short send leaves the result empty, which askFor turns into status 0.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  std::string got;
  // MSG_NOSIGNAL makes a send to a closed connection return an error; otherwise SIGPIPE would end
  // the whole test program.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
    // Bounds the wait at about five seconds when the server keeps the connection open. Each poll
    // waits at most 100 ms, so the time is looked at again even if nothing arrives.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[65536];
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      // Zero means that the server closed and a negative value is an error; either way what has
      // arrived so far is returned.
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return got;
}

// A status of 0 means that no complete HTTP/1.1 reply came, so a check for a real status fails.
struct RawReply {
  int status = 0;
  std::string head;  // the status line and headers
  std::string body;
  // The name is matched with its exact case and only at the start of a line. A missing header
  // gives the same empty text as an empty one.
  std::string header(const std::string& name) const {
    std::size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // Steps over the line break before the name and the colon and space after it, two characters
    // each.
    at += name.size() + 4;
    // The last header has no line break after it, because head stops before the blank line. The
    // count is then huge and substr cuts it at the end of the text.
    return head.substr(at, head.find("\r\n", at) - at);
  }
};

// Each extra header must bring its own line break. Asking for the connection to be closed lets
// rawExchange return as soon as the reply is complete, not at its time limit.
RawReply askFor(int port, const std::string& method, const std::string& target,
                const std::string& headers = "") {
  std::string bytes =
      rawExchange(port, method + " " + target + " HTTP/1.1\r\nHost: t\r\nConnection: close\r\n" +
                            headers + "\r\n");
  RawReply r;
  std::size_t end = bytes.find("\r\n\r\n");
  if (bytes.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return r;
  // "HTTP/1.1 " is 9 characters long, so the three digits of the status start at position 9.
  r.status = std::atoi(bytes.substr(9, 3).c_str());
  r.head = bytes.substr(0, end);
  r.body = bytes.substr(end + 4);
  return r;
}

// Creates missing parent folders first. The stream is a temporary that closes at the end of the
// statement, so the file is complete on return.
void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace staticroute

using namespace staticroute;

// A page folder "web" with a secret beside it: "web-secret" (same prefix), a symbolic link out of
// the folder and one inside it, a hidden file and a build's gzip copy.
class StaticRoute : public ServerTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, as the server made below needs its dispatcher.
    ServerTest::SetUp();
    // The process id and test name keep tests that run at the same time in separate folders;
    // anything left there under the same name is removed next.
    base = fs::temp_directory_path() /
           ("varnok-static-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    root = base / "web";
    writeText(root / "index.html", "<!doctype html><title>Varnok</title>");
    // The length 8 is given because the text starts with a null byte and would otherwise be taken
    // as empty. With 1000 more bytes the file is 1008 long, the Content-Length checked later.
    writeText(root / "varnok.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(1000, 'w'));
    // Not real gzip data: the server passes a ready copy on unopened, and this text shows which of
    // the two files was sent. It is written after the original so that it does not count as stale.
    writeText(root / "varnok.wasm.gz", "pretend-gzip");
    writeText(root / "varnok.3f9a1c2e.js", "var hashed = 1;");
    writeText(root / "manifest.webmanifest", "{}");
    writeText(root / "icons" / "index.html", "icons");
    writeText(root / ".hidden", "hidden");
    writeText(base / "web-secret" / "key.txt", "secret");
    writeText(base / "outside.txt", "outside");
    fs::create_symlink(base / "outside.txt", root / "escape.txt");
    fs::create_symlink(base / "web-secret", root / "escape-dir");
    fs::create_symlink(root / "index.html", root / "alias.html");
    // Made only once the folder exists, since a root that is no folder makes the constructor
    // throw.
    files = std::make_unique<StaticFiles>(root);
    // The server gets a plain pointer to files, so files must outlive it.
    web = std::make_unique<GameServer>(*dispatcher, 2, HttpLimits{}, nullptr, files.get());
    // Port 0 lets the system choose a free one, and bind returns it.
    webPort = web->bind("127.0.0.1", 0);
    ASSERT_GT(webPort, 0);
    web->start();
  }
  void TearDown() override {
    // The server is stopped and destroyed before the folder it serves from is removed.
    web->stop();
    web.reset();
    fs::remove_all(base);
  }
  // base holds the files that must stay out of reach; only root, the folder inside it, is served.
  fs::path base, root;
  // Declared before web, so it is destroyed after it.
  std::unique_ptr<StaticFiles> files;
  std::unique_ptr<GameServer> web;
  int webPort = 0;
};

TEST_F(StaticRoute, ServesOnlyRegularFilesUnderTheRoot) {
  // Encoded and plain forms of a path must be judged alike: %65 is an e and finds the page, while
  // %2e is a dot, %2f a slash and %5c a backslash and open no way out. A broken escape, a null
  // byte and a name too long for the file system are plain 404s, not server errors.
  const struct {
    std::string target;
    int status;
    std::string body;  // for 200
  } cases[] = {
      {"/", 200, "<!doctype html><title>Varnok</title>"},
      {"/index.html?v=2", 200, "<!doctype html><title>Varnok</title>"},
      {"/icons/", 200, "icons"},
      {"/alias.html", 200, "<!doctype html><title>Varnok</title>"},  // a link that stays inside
      {"/ind%65x.html", 200, "<!doctype html><title>Varnok</title>"},
      {"/icons", 404, ""},  // a folder is no file
      {"/missing.js", 404, ""},
      {"/../outside.txt", 404, ""},
      {"/icons/../../outside.txt", 404, ""},
      {"/%2e%2e/outside.txt", 404, ""},
      {"/icons/%2E%2E/%2E%2E/outside.txt", 404, ""},
      {"/..%2foutside.txt", 404, ""},
      {"/..%5coutside.txt", 404, ""},
      {"/escape.txt", 404, ""},
      {"/escape-dir/key.txt", 404, ""},
      {"/../web-secret/key.txt", 404, ""},
      {"/.hidden", 404, ""},
      {"/./index.html", 404, ""},
      {"//etc/passwd", 404, ""},
      {"/index.html%00.js", 404, ""},
      {"/bad%zzescape", 404, ""},
      {"/trailing%", 404, ""},
      {"/" + std::string(2000, 'a'), 404, ""},
  };
  for (const auto& c : cases) {
    RawReply r = askFor(webPort, "GET", c.target);
    EXPECT_EQ(r.status, c.status) << c.target;
    if (c.status == 200) {
      EXPECT_EQ(r.body, c.body) << c.target;
    } else {
      // The files out of reach contain these words, so a leak would show. Several targets contain
      // them too, so an error page that repeats the path would also fail.
      EXPECT_EQ(r.body.find("secret"), std::string::npos) << c.target;
      EXPECT_EQ(r.body.find("outside"), std::string::npos) << c.target;
    }
  }
}

TEST_F(StaticRoute, NamesTheTypeAndCachesHashedFilesForGood) {
  RawReply page = askFor(webPort, "GET", "/");
  EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
  // The page keeps its name between builds, so no-cache makes a browser ask again before using its
  // copy.
  EXPECT_EQ(page.header("Cache-Control"), "no-cache");
  EXPECT_EQ(page.header("X-Content-Type-Options"), "nosniff");
  RawReply wasm = askFor(webPort, "GET", "/varnok.wasm");
  EXPECT_EQ(wasm.header("Content-Type"), "application/wasm");
  EXPECT_EQ(wasm.header("Content-Length"), "1008");
  // A gzip copy exists, but the request did not offer to accept one.
  EXPECT_EQ(wasm.header("Content-Encoding"), "");
  RawReply hashed = askFor(webPort, "GET", "/varnok.3f9a1c2e.js");
  EXPECT_EQ(hashed.header("Content-Type"), "text/javascript; charset=utf-8");
  // A changed file gets a new hashed name, so this one may be kept for 31536000 seconds, which is
  // 365 days.
  EXPECT_EQ(hashed.header("Cache-Control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(askFor(webPort, "GET", "/manifest.webmanifest").header("Content-Type"),
            "application/manifest+json; charset=utf-8");
}

TEST_F(StaticRoute, SendsTheGzipCopyOnlyToClientsThatTakeIt) {
  // The coding name is matched in any case, a star covers gzip, and a weight of 0 refuses it. An
  // empty entry sends no Accept-Encoding at all.
  const struct {
    std::string acceptEncoding;
    bool gzip;
  } cases[] = {{"gzip", true},
               {"br, gzip;q=0.8", true},
               {"*", true},
               {"GZIP", true},
               {"gzip;q=0", false},
               {"identity", false},
               {"deflate, br", false},
               {"", false}};
  for (const auto& c : cases) {
    std::string headers =
        c.acceptEncoding.empty() ? "" : "Accept-Encoding: " + c.acceptEncoding + "\r\n";
    RawReply r = askFor(webPort, "GET", "/varnok.wasm", headers);
    EXPECT_EQ(r.status, 200) << c.acceptEncoding;
    EXPECT_EQ(r.header("Content-Encoding"), c.gzip ? "gzip" : "") << c.acceptEncoding;
    // Compared as two truth values, so it fails both when the copy is missing and when it is sent
    // unasked.
    EXPECT_EQ(r.body == "pretend-gzip", c.gzip) << c.acceptEncoding;
    // The type comes from the requested name, not from the .gz file.
    EXPECT_EQ(r.header("Content-Type"), "application/wasm") << c.acceptEncoding;
    // Wanted on plain replies as well, or a shared cache could hand one client's form to another.
    EXPECT_EQ(r.header("Vary"), "Accept-Encoding");
  }
  // A gzip copy older than its file is stale: the file itself goes out.
  fs::last_write_time(root / "varnok.wasm.gz",
                      fs::last_write_time(root / "varnok.wasm") - std::chrono::hours(1));
  // The server has been running since before the time was changed, so the ages must be compared
  // anew and not just once at start.
  EXPECT_EQ(askFor(webPort, "GET", "/varnok.wasm", "Accept-Encoding: gzip\r\n")
                .header("Content-Encoding"),
            "");
}

TEST_F(StaticRoute, AnswersHeadAndConditionalRequests) {
  RawReply full = askFor(webPort, "GET", "/varnok.wasm");
  RawReply head = askFor(webPort, "HEAD", "/varnok.wasm");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  // HEAD reports the length that GET would send, though no body follows.
  EXPECT_EQ(head.header("Content-Length"), "1008");
  EXPECT_EQ(head.header("ETag"), full.header("ETag"));
  // The conditional requests are built from these two values, so the test stops if either is
  // missing.
  ASSERT_FALSE(full.header("ETag").empty());
  ASSERT_FALSE(full.header("Last-Modified").empty());

  const std::string etag = full.header("ETag");
  // A tag matches anywhere in the list, also with the weak mark W/, and a star matches whatever
  // exists. Last-Modified has whole seconds while file times can be finer, so the date sent back
  // unchanged must still count as current. A date that cannot be read is ignored and the file is
  // sent.
  const struct {
    std::string headers;
    int status;
  } cases[] = {
      {"If-None-Match: " + etag + "\r\n", 304},
      {"If-None-Match: \"other\", W/" + etag + "\r\n", 304},
      {"If-None-Match: *\r\n", 304},
      {"If-None-Match: \"other\"\r\n", 200},
      {"If-Modified-Since: " + full.header("Last-Modified") + "\r\n", 304},
      {"If-Modified-Since: Thu, 01 Jan 1970 00:00:00 GMT\r\n", 200},
      {"If-Modified-Since: yesterday\r\n", 200},
      // If-None-Match decides when both are given.
      {"If-None-Match: \"other\"\r\nIf-Modified-Since: " + full.header("Last-Modified") + "\r\n",
       200},
  };
  for (const auto& c : cases) {
    RawReply r = askFor(webPort, "GET", "/varnok.wasm", c.headers);
    EXPECT_EQ(r.status, c.status) << c.headers;
    if (c.status == 304) {
      EXPECT_EQ(r.body, "") << c.headers;
      EXPECT_EQ(r.header("Content-Length"), "") << c.headers;
      EXPECT_EQ(r.header("ETag"), etag) << c.headers;
    }
  }
  // The gzip copy is another representation with a tag of its own.
  EXPECT_NE(askFor(webPort, "GET", "/varnok.wasm", "Accept-Encoding: gzip\r\n").header("ETag"),
            etag);
}

TEST_F(StaticRoute, LeavesTheGamesOwnPathsAsTheyWere) {
  EXPECT_EQ(askFor(webPort, "GET", "/healthz").body, "ok\n");
  EXPECT_EQ(askFor(webPort, "GET", "/webservice52.asmx/wsMain").status, 405);
  EXPECT_EQ(askFor(webPort, "POST", "/webservice52.asmx/wsMain", "Content-Length: 0\r\n").status,
            200);
  // The path would resolve to the page, but it begins with the game's own prefix and must not be
  // served from the folder.
  EXPECT_EQ(askFor(webPort, "GET", "/webservice52.asmx/../index.html").status, 404);
  RawReply post = askFor(webPort, "POST", "/index.html", "Content-Length: 0\r\n");
  EXPECT_EQ(post.status, 405);
  EXPECT_EQ(post.header("Allow"), "GET, HEAD");
  // Without a web root the page is not there at all.
  EXPECT_EQ(askFor(port, "GET", "/").status, 404);
}

TEST_F(StaticRoute, ASlowButSteadyReaderGetsAFileFarLongerThanTheWriteDeadline) {
  // 6 MB at about 3 MB/s through a small receive window takes about two seconds, twice the
  // deadline: each chunk must go out within it, not the whole file. (A much shorter deadline
  // would meet the loopback TCP stack's own waits on a small window.)
  std::string big(6 * 1024 * 1024, 'd');
  // Marks every 4096 bytes with the next letter from a to z, so that a lost or swapped block shows
  // up in the final comparison.
  for (std::size_t i = 0; i < big.size(); i += 4096)
    big[i] = static_cast<char>('a' + (i / 4096) % 26);
  // The file is added after files was made, and must be found all the same.
  writeText(root / "big.data", big);
  HttpLimits limits;
  limits.writeDeadline = std::chrono::milliseconds(1000);
  // The limits are given when a server is made, so this test needs its own; it shares the
  // dispatcher and the page folder.
  GameServer slow(*dispatcher, 1, limits, nullptr, files.get());
  int slowPort = slow.bind("127.0.0.1", 0);
  ASSERT_GT(slowPort, 0);
  slow.start();

  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Set before connecting, because TCP settles the window scale during the handshake.
  int window = 16 * 1024;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(slowPort));
  ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server), 0);
  std::string request = "GET /big.data HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
  std::string got;
  char buffer[256 * 1024];
  for (;;) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    // The loop has no time limit of its own and ends when the server closes. If the deadline cut
    // the transfer short, the size check below would fail.
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    // The pause sets the pace: about 16 KB every 5 ms is roughly 3 MB/s.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(fd);
  slow.stop();
  std::size_t end = got.find("\r\n\r\n");
  ASSERT_NE(end, std::string::npos);
  // The 4 is the blank line that ends the headers, and what remains is the body.
  EXPECT_EQ(got.size() - end - 4, big.size());
  EXPECT_TRUE(got.compare(end + 4, std::string::npos, big) == 0)
      << "the bytes arrive whole and in order";
}

TEST(StaticFilesSetting, RefusesARootThatIsNoFolder) {
  // One path does not exist and the other names a file; both must throw from the constructor,
  // before any server is made.
  EXPECT_THROW(StaticFiles("/nonexistent/varnok-web"), std::runtime_error);
  EXPECT_THROW(StaticFiles("/etc/hostname"), std::runtime_error);
}

TEST(HttpDates, ReadBackWhatTheyWrite) {
  EXPECT_EQ(formatHttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
  EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
  // Only the exact fixed form is read: another zone, the old form with a full weekday, an unknown
  // month and a one-digit day all give -1, the value that stands for no date.
  for (const char* bad : {"", "Sun, 06 Nov 1994 08:49:37 UTC", "Sunday, 06-Nov-94 08:49:37 GMT",
                          "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 6 Nov 1994 08:49:37 GMT  "})
    EXPECT_EQ(parseHttpDate(bad), -1) << bad;
  EXPECT_TRUE(isContentHashedName("varnok.3f9a1c2e.wasm"));
  EXPECT_FALSE(isContentHashedName("varnok.wasm"));
  // The name looks like a hash but is the first part. The hash must stand between a name and the
  // extension, or a file that merely has such a name would be cached for good.
  EXPECT_FALSE(isContentHashedName("deadbeef.wasm"));
}

}  // namespace varnok::servertest
