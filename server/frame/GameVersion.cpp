// Dotted version comparison; anything after the numbers ("1.2.0-beta") is ignored, so a
// pre-release counts as its release.
#include "frame/GameVersion.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace varnok::server {
namespace {

// The leading dotted numbers; empty when the text does not start with a digit.
std::vector<long> numbers(std::string_view text) {
  std::vector<long> parts;
  std::size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    long part = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      if (part < 100000000) part = part * 10 + (text[i] - '0');
      ++i;
    }
    parts.push_back(part);
    if (i + 1 < text.size() && text[i] == '.' &&
        std::isdigit(static_cast<unsigned char>(text[i + 1])))
      ++i;
    else break;
  }
  return parts;
}

}  // namespace

bool versionBelow(std::string_view version, std::string_view minimum) {
  std::vector<long> have = numbers(version);
  std::vector<long> need = numbers(minimum);
  if (have.empty()) return !need.empty();
  std::size_t n = std::max(have.size(), need.size());
  have.resize(n, 0);
  need.resize(n, 0);
  return have < need;
}

}  // namespace varnok::server
