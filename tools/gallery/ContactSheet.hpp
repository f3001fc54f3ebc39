// A contact sheet: many screenshots side by side, each shrunk and captioned with its name, so a
// person can look over a whole group of screens in one picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnok::gallery {

struct SheetLayout {
  int columns = 8;
  int thumbWidth = 180;  // px; the height keeps each screenshot's proportions
};

// Writes `out` (PNG) from `shots`; false with the reason when it cannot.
bool writeContactSheet(const std::vector<std::filesystem::path>& shots,
                       const std::filesystem::path& out, const SheetLayout& layout,
                       std::string& why);

}  // namespace varnok::gallery
