#include "ProcessCpu.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace varnok::serverbench {
namespace {

struct ProcStat {
  pid_t parent = 0;
  double cpuSeconds = 0;
};

// /proc/PID/stat: the name in parentheses may hold spaces, so the fields are counted after it.
bool readProcStat(pid_t pid, ProcStat& stat) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  std::size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long long userTicks = 0, systemTicks = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {  // field 3 is the state
    if (n == 4) stat.parent = static_cast<pid_t>(std::stoll(field));
    if (n == 14) userTicks = std::stoll(field);
    if (n == 15) systemTicks = std::stoll(field);
  }
  stat.cpuSeconds =
      static_cast<double>(userTicks + systemTicks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  return true;
}

}  // namespace

double cpuSecondsOfTree(pid_t parent) {
  ProcStat own;
  if (!readProcStat(parent, own)) return 0;
  double total = own.cpuSeconds;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    ProcStat child;
    if (readProcStat(static_cast<pid_t>(std::stoll(name)), child) && child.parent == parent)
      total += child.cpuSeconds;
  }
  return total;
}

}  // namespace varnok::serverbench
