// The CPU time a process and its children have used so far, read from /proc: for the scale-out
// run, how busy the PostgreSQL cluster (its postmaster and the backends it forked) was during a
// load run, beside the throughput it allowed.
#pragma once

#include <sys/types.h>

namespace varnok::serverbench {

// Seconds of CPU (user and system) used by the process and by its living children; 0 when the
// process is gone. Children that ended are not counted, so it is read around a run whose
// processes stay (a database's backends for the server's pooled connections).
double cpuSecondsOfTree(pid_t parent);

}  // namespace varnok::serverbench
