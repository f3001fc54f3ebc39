// The CPU time a process has used so far, user and system, from /proc: what a server spends per
// request, a figure that holds better than throughput on a machine that other work shares.
#pragma once

#include <sys/types.h>

#include <optional>

namespace varnok::serverbench {

// Seconds of CPU of all the process's threads; nullopt when /proc cannot be read.
std::optional<double> processCpuSeconds(pid_t pid);

}  // namespace varnok::serverbench
