// Keeping the servers and the load on cores of their own: CPU lists as taskset writes them
// ("4-7,12"), pinning the calling thread, and the open-file limit that thousands of sockets need.
#pragma once

#include <string>
#include <vector>

namespace varnok::serverbench {

// The cores of a list such as "4-7,12"; throws std::runtime_error on a malformed list or a core
// this machine does not have. An empty list means no pinning.
std::vector<int> parseCpuList(const std::string& list);

// Pins the calling thread (and so every thread or process it starts afterwards) to the cores;
// nothing when the list is empty. Throws std::runtime_error when the kernel refuses.
void pinThisThread(const std::vector<int>& cores);

// The cores the calling thread may run on now, to come back to after a pinned start.
std::vector<int> currentCores();

// Raises the soft RLIMIT_NOFILE to the hard one; returns the soft limit in force afterwards.
long raiseOpenFileLimit();

// The machine's one-minute load average, for the report (0 when it cannot be read).
double loadAverage();

// The cores as a short list for the report ("4-7", or "any" when empty).
std::string describeCores(const std::vector<int>& cores);

}  // namespace varnok::serverbench
