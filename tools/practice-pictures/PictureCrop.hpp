// Turns a screenshot of a game scene into its practice picture: a square from the middle of the
// window (above the throwing area, below the score boards), scaled down and saved as PNG.
#pragma once

#include <filesystem>
#include <string>

namespace varnok::pictures {

// Returns "" on success, else what went wrong.
std::string cropToPicture(const std::filesystem::path& screenshot,
                          const std::filesystem::path& picture, int side);

}  // namespace varnok::pictures
