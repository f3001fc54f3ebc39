// The CPU time processes have used so far, user and system, read from /proc: what a server
// spends per request (a figure that holds better than throughput on a machine that other work
// shares), and how busy a PostgreSQL cluster (its postmaster and the backends it forked) was
// during a load run, beside the throughput it allowed.
#pragma once

#include <sys/types.h>

#include <optional>

namespace varnok::serverbench {

// Seconds of CPU of all the process's threads; nullopt when /proc cannot be read.
std::optional<double> processCpuSeconds(pid_t pid);

// Seconds of CPU used by the process and by its living children; 0 when the process is gone.
// Children that ended are not counted, so it is read around a run whose processes stay (a
// database's backends for the server's pooled connections).
double cpuSecondsOfTree(pid_t parent);

}  // namespace varnok::serverbench
