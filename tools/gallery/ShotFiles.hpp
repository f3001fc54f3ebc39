// Reading a screenshot and the files the window writes beside it (FILE.png, FILE.backdrop.png,
// FILE.text.png, FILE.ui.json), through SDL2_image and nlohmann-json.
#pragma once

#include <filesystem>
#include <string>

#include "ReadabilityCheck.hpp"

namespace varnok::gallery {

// Loads a PNG as RGBA; false with the reason when it cannot be read.
bool loadPicture(const std::filesystem::path& file, Picture& out, std::string& why);

// Loads the four files of the screenshot `png`; false with the reason when one cannot be read.
bool loadShot(const std::filesystem::path& png, ShotLayers& out, std::string& why);

// A file beside a screenshot: "menu.png" with ".ui.json" is "menu.ui.json".
std::filesystem::path besideShot(const std::filesystem::path& png, const std::string& suffix);

}  // namespace varnok::gallery
