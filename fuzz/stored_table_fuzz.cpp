// The text of a stored progress table ("GAMESCORES", "GAMETROPHYSTAR") as a damaged or edited
// store might hold it. Reading must match a plain reference reading, never overflow, and what is
// written back must read back to the same table.
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "progress/StoredIntTable.hpp"

namespace {

using namespace varnok;

// The same rule as the table's, written the other way round: sign, digits, within 32 bits, else 0.
int referenceParse(std::string_view part) {
  bool negative = !part.empty() && part.front() == '-';
  if (!part.empty() && (part.front() == '-' || part.front() == '+')) part.remove_prefix(1);
  if (part.empty()) return 0;
  for (char c : part)
    if (c < '0' || c > '9') return 0;
  long long magnitude = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), magnitude);
  if (ec != std::errc() || end != part.data() + part.size()) return 0;
  long long value = negative ? -magnitude : magnitude;
  return value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
}

void checkSplit(const std::string& stored) {
  std::vector<std::string> parts = storedtable::split(stored);
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    FUZZ_CHECK(parts[i].find('-') == std::string::npos, "a part still holds the separator");
    joined += (i ? "-" : "") + parts[i];
  }
  FUZZ_CHECK(joined == stored, "the parts do not join back to the stored text");
  for (const std::string& part : parts)
    FUZZ_CHECK(storedtable::parse(part) == referenceParse(part),
               "a part reads differently from the reference");
}

void checkTable(const std::string& stored) {
  storedtable::Table table{};
  storedtable::load(stored, table);
  long long exact = 0;
  for (int v : table) {
    FUZZ_CHECK(v >= 0, "a table read from a store holds a negative entry");  // "-" only separates
    exact += v;
  }
  long long saturated = exact > INT_MAX ? INT_MAX : exact;
  FUZZ_CHECK(storedtable::sum(table) == saturated, "the sum is not the exact sum held to 32 bits");

  std::string written = storedtable::join(table);
  storedtable::Table reread{};
  reread.fill(-1);
  storedtable::load(written, reread);
  FUZZ_CHECK(reread == table, "the table written back does not read back to itself");
  FUZZ_CHECK(storedtable::join(reread) == written, "writing a table is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string stored(reinterpret_cast<const char*>(data), size);
  checkSplit(stored);
  checkTable(stored);
  return 0;
}
