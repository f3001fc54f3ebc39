// The floors of the source tree and the check that no file includes one above its own: every
// `#include "..."` of src/ and server/ is resolved to a file and both files are mapped to floors.
// The floor order is written once here, in IncludeFloors.cpp, and drawn in docs/architecture.md.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varnok::layering {

struct Floor {
  std::string name;
  std::string standsOn;               // the floor directly below; empty for the bottom one
  std::vector<std::string> prefixes;  // paths from the root; the longest match places a file
};

// One include that breaks the order: where it is, what it names, and the floors of both files.
struct BadInclude {
  std::string file;  // relative to the root, with "/"
  int line = 0;
  std::string include;  // as written between the quotes
  std::string target;   // the file it resolves to, relative to the root
  std::string fromFloor;
  std::string toFloor;
  std::string why;
};

const std::vector<Floor>& floors();

// The floor of a path relative to the root ("src/flow/utilityEngine.cpp" gives "menus"), if any.
std::optional<std::string> floorOf(const std::string& relativePath);

// True when a file on floor `from` may include one on floor `to`: its own floor or one below.
bool mayInclude(const std::string& from, const std::string& to);

// Every include of src/ and server/ under `root` that runs up the floors or from a headless file
// into a desktop/ folder, and every file there that is on no floor, in path and line order.
std::vector<BadInclude> findBadIncludes(const std::filesystem::path& root);

// "src/flow/a.cpp:3: #include "duels/b.hpp" (src/duels/b.hpp): ..." for a report.
std::string describe(const BadInclude& bad);

}  // namespace varnok::layering
