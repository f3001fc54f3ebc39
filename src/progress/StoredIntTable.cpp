// Splitting, reading and writing the "-"-joined tables by hand (no <regex>, no locale), so a
// damaged store reads the same on every device.
#include "progress/StoredIntTable.hpp"

#include <climits>

namespace varnok::storedtable {

std::vector<std::string> split(const std::string& stored) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = stored.find('-', start);
    if (end == std::string::npos) {
      parts.push_back(stored.substr(start));
      return parts;
    }
    parts.push_back(stored.substr(start, end - start));
    start = end + 1;
  }
}

int parse(const std::string& part) {
  size_t i = 0;
  bool negative = false;
  if (i < part.size() && (part[i] == '+' || part[i] == '-')) {
    negative = part[i] == '-';
    ++i;
  }
  if (i == part.size()) return 0;
  long long value = 0;
  for (; i < part.size(); ++i) {
    char ch = part[i];
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
    // Checked digit by digit, so a long run of digits cannot overflow on the way.
    if (value > static_cast<long long>(INT_MAX) + 1) return 0;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

void load(const std::string& stored, Table& table) {
  std::vector<std::string> parts = split(stored);
  for (size_t i = 0; i < parts.size() && i < table.size(); ++i) table[i] = parse(parts[i]);
}

std::string join(const Table& table) {
  std::string out;
  for (size_t i = 0; i < table.size(); ++i) {
    if (i) out += '-';
    out += std::to_string(table[i]);
  }
  return out;
}

int sum(const Table& table) {
  long long total = 0;
  for (int v : table) total += v;
  if (total > INT_MAX) return INT_MAX;
  if (total < INT_MIN) return INT_MIN;
  return static_cast<int>(total);
}

}  // namespace varnok::storedtable
