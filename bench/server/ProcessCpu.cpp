#include "ProcessCpu.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace varnok::serverbench {

std::optional<double> processCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // The command name, in parentheses, may hold spaces; the fields counted from after it.
  std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(afterName + 1));
  std::string skipped;
  // state, ppid, pgrp, session, tty_nr, tpgid, flags, minflt, cminflt, majflt, cmajflt
  for (int i = 0; i < 11; ++i) fields >> skipped;
  long long userTicks = 0, systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return std::nullopt;
  return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace varnok::serverbench
