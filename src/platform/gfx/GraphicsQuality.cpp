// The three levels. On llvmpipe every fragment is shaded by the CPU that also runs the game, so
// the low level keeps one filtered shadow lookup on a small map; a phone's GPU takes the high one.
#include "platform/gfx/GraphicsQuality.hpp"

#include <algorithm>
#include <cctype>

namespace varnok {

// The values follow the field order of QualitySettings, so a field added or moved there must be
// matched here. `high` leaves the switch and shares the final return.
QualitySettings settingsFor(GraphicsQuality level) {
  switch (level) {
    case GraphicsQuality::low: return {level, 1024, 1, false, 1.0};
    case GraphicsQuality::medium: return {level, 1024, 4, true, 2.0};
    case GraphicsQuality::high: break;
  }
  return {GraphicsQuality::high, 2048, 4, true, 2.0};
}

// parseQuality compares these names with lowered text, so they must stay in lower case.
const char* qualityName(GraphicsQuality level) {
  switch (level) {
    case GraphicsQuality::low: return "low";
    case GraphicsQuality::medium: return "medium";
    case GraphicsQuality::high: break;
  }
  return "high";
}

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// Case is ignored but spaces are not trimmed: "Low" is found, " low" is not. A new level must join
// this list to be recognised.
std::optional<GraphicsQuality> parseQuality(std::string_view text) {
  std::string name = lowered(text);
  for (GraphicsQuality level :
       {GraphicsQuality::low, GraphicsQuality::medium, GraphicsQuality::high})
    if (name == qualityName(level)) return level;
  return std::nullopt;
}

// Looks for the name anywhere in the text, whatever its case. An empty name matches nothing, so
// chooseQuality then picks high.
bool isSoftwareRenderer(std::string_view glRenderer) {
  std::string name = lowered(glRenderer);
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

QualityChoice chooseQuality(std::string_view requested, std::string_view glRenderer) {
  std::string asked = lowered(requested);
  // A valid level wins outright; the renderer's name is not looked at.
  if (auto level = parseQuality(asked))
    return {settingsFor(*level),
            std::string("graphics quality ") + qualityName(*level) + " (from the settings)"};
  GraphicsQuality picked =
      isSoftwareRenderer(glRenderer) ? GraphicsQuality::low : GraphicsQuality::high;
  std::string note = std::string("graphics quality ") + qualityName(picked) +
                     " (picked for the renderer \"" + std::string(glRenderer) + "\")";
  // Empty and "auto" pass without remark. A text such as "ultra" is quoted as it was written, and
  // the pick by renderer stands.
  if (!asked.empty() && asked != "auto")
    note += "; the setting graphics_quality = " + std::string(requested) +
            " is not one of auto, low, medium, high";
  return {settingsFor(picked), note};
}

}  // namespace varnok
