// A screenshot as the readability check reads it: the frame as FILE.png and, beside it, what was
// drawn there: FILE.backdrop.png (the frame without its texts), FILE.text.png (which text owns
// each pixel) and FILE.ui.json (the interface tree and its draw list in window pixels).
#pragma once

#include <filesystem>
#include <string>

#include "platform/gfx/desktop/GlesRenderer.hpp"

namespace varnok {

class World;

// The file beside a screenshot `png` with this suffix in place of ".png" (".ui.json").
std::filesystem::path besideScreenshot(const std::filesystem::path& png, const std::string& suffix);

// Writes the four files; false with the reason in `why` when one cannot be written.
bool writeScreenshot(const World& world, const FrameLayers& layers,
                     const std::filesystem::path& png, std::string& why);

}  // namespace varnok
