// A player's view of a server under a connection storm: thousands of idle connections and a few
// slowloris ones held open while one client sends sequential requests and times each of them.
#pragma once

#include <optional>
#include <string>

namespace varnok::serverbench {

struct StormOptions {
  int idle = 2000;      // connections opened and never written to
  int slowloris = 100;  // connections that send one header byte a second and never finish
  double probeSeconds = 4;
  int timeoutMillis = 2000;  // a probe request that takes longer counts as failed
};

struct StormFigures {
  int idleOpened = 0;  // idle connections the kernel accepted within a second
  int slowlorisOpened = 0;
  int slowlorisDropped = 0;  // slowloris connections the server closed during the probe
  long requests = 0;         // answered with a 200
  long failures = 0;         // refused, reset, timed out or answered otherwise
  long timeouts = 0;         // of the failures
  double p50Micros = 0;
  double p99Micros = 0;  // of the answered requests; 0 when none was answered
};

struct HttpAnswer {
  int status = 0;
  std::string body;
  bool closes = false;  // the reply said "Connection: close"
};

// One POST on a fresh connection; nullopt when no whole reply came within the timeout.
std::optional<HttpAnswer> postOnce(int port, const std::string& path, const std::string& body,
                                   int timeoutMillis);

// Holds the storm open on 127.0.0.1:port and probes it with POSTs of the body to the path.
StormFigures runStormProbe(int port, const std::string& path, const std::string& body,
                           const StormOptions& options);

}  // namespace varnok::serverbench
