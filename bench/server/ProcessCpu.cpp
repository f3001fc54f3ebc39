/*
 * Reads the CPU time a process has used from the Linux /proc tree, either for one process or for a
 * process together with its direct children. Both go through one parser of the stat line. The
 * figures are totals since each process started, so the cost of a period is the difference of two
 * readings.
 */
#include "ProcessCpu.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace varnok::serverbench {
namespace {

struct ProcStat {
  pid_t parent = 0;
  double cpuSeconds = 0;
};

// /proc/PID/stat: the name in parentheses may hold spaces, so the fields are counted after it.
std::optional<ProcStat> readProcStat(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The last parenthesis is sought because the name may contain one itself.
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string skipped;
  ProcStat stat;
  // state, ppid, pgrp, session, tty_nr, tpgid, flags, minflt, cminflt, majflt, cmajflt
  fields >> skipped >> stat.parent;
  // Skips pgrp to cmajflt, which leaves the user and system ticks next.
  for (int i = 0; i < 9; ++i) fields >> skipped;
  long long userTicks = 0, systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return std::nullopt;
  stat.cpuSeconds =
      static_cast<double>(userTicks + systemTicks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  return stat;
}

}  // namespace

std::optional<double> processCpuSeconds(pid_t pid) {
  std::optional<ProcStat> stat = readProcStat(pid);
  if (!stat) return std::nullopt;
  return stat->cpuSeconds;
}

double cpuSecondsOfTree(pid_t parent) {
  std::optional<ProcStat> own = readProcStat(parent);
  if (!own) return 0;
  double total = own->cpuSeconds;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::optional<ProcStat> child = readProcStat(static_cast<pid_t>(std::stoll(name)));
    // A process that ended since the listing gives no value and is passed over. Grandchildren are
    // not counted, as their parent is another process.
    if (child && child->parent == parent) total += child->cpuSeconds;
  }
  return total;
}

}  // namespace varnok::serverbench
