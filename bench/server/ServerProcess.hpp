// A varnok-server process for the scale-out load run: started with a settings file and a
// database (on cores of its own if asked), its port read from its "serving" log line, its log kept,
// stopped with SIGTERM at the end.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace varnok::serverbench {

class ServerProcess {
 public:
  // Throws std::runtime_error when the server does not start within 30 s (its log is in the
  // message). With cores, the server and all its threads run on those cores only. The executable
  // is the one built beside the benchmark unless another is named (an older build to compare).
  ServerProcess(const std::string& config, const std::string& database,
                const std::vector<int>& cores = {}, const std::string& executable = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // The end of the server's log (its last 64 KiB), read all along so the server never blocks on it.
  std::string logTail();

 private:
  int readPort();
  void drainLog();

  pid_t pid_ = 0;
  int log_ = -1;
  int port_ = 0;
  std::mutex logMutex_;
  std::string logText_;
  std::thread drainer_;
};

}  // namespace varnok::serverbench
