// Thread affinity rather than taskset around the whole program: one process holds the servers
// and the clients, and each must stay on its own cores so that neither steals the other's time.
#include "CpuPinning.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace varnok::serverbench {
namespace {

// A failed stoi leaves core at -1, so text that is empty, not a number or too large for an int
// ends in the same error as a core out of range.
int coreNumber(const std::string& text, const std::string& list) {
  std::size_t used = 0;
  int core = -1;
  try {
    core = std::stoi(text, &used);
  } catch (const std::exception&) {
  }
  long cores = ::sysconf(_SC_NPROCESSORS_CONF);
  // The used check refuses trailing text: "4x" converts to 4 but uses one character of two. The
  // CPU_SETSIZE bound keeps the core within what a cpu_set_t can hold.
  if (used != text.size() || core < 0 || core >= cores || core >= CPU_SETSIZE)
    throw std::runtime_error("bad CPU list \"" + list + "\" (this machine has cores 0-" +
                             std::to_string(cores - 1) + ")");
  return core;
}

}  // namespace

std::vector<int> parseCpuList(const std::string& list) {
  std::vector<int> cores;
  std::istringstream in(list);
  for (std::string part; std::getline(in, part, ',');) {
    std::size_t dash = part.find('-');
    int first = coreNumber(part.substr(0, dash), list);
    // "4-7" gives 4 and 7, while "12" has no dash and becomes the range 12 to 12. "4-7-9" is
    // refused, because "7-9" does not convert to its end.
    int last = dash == std::string::npos ? first : coreNumber(part.substr(dash + 1), list);
    if (last < first)
      throw std::runtime_error("bad CPU list \"" + list + "\" (a range runs backwards)");
    for (int c = first; c <= last; ++c) cores.push_back(c);
  }
  return cores;
}

void pinThisThread(const std::vector<int>& cores) {
  if (cores.empty()) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int c : cores) CPU_SET(c, &set);
  if (::sched_setaffinity(0, sizeof set, &set) != 0)
    throw std::runtime_error("cannot pin to cores " + describeCores(cores));
}

std::vector<int> currentCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  // A failed query gives an empty list, which pinThisThread takes as no pinning.
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  return cores;
}

long raiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  ::getrlimit(RLIMIT_NOFILE, &limit);
  return static_cast<long>(limit.rlim_cur);
}

std::string describeCores(const std::vector<int>& cores) {
  if (cores.empty()) return "any";
  std::string text;
  // i starts a run and j ends it: 4,5,6,7,12 gives "4-7", then "12". Only neighbours in the vector
  // join, so an unsorted list keeps its order.
  for (std::size_t i = 0; i < cores.size();) {
    std::size_t j = i;
    while (j + 1 < cores.size() && cores[j + 1] == cores[j] + 1) ++j;
    if (!text.empty()) text += ',';
    text += std::to_string(cores[i]);
    if (j > i) text += "-" + std::to_string(cores[j]);
    i = j + 1;
  }
  return text;
}

double loadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

}  // namespace varnok::serverbench
