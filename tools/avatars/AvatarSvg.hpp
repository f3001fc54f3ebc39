// Draws one avatar face as SVG text: a round badge with shoulders, head, hair, eyes, mouth and
// an accessory, in the flat style of the game's other pictures (nanosvg-safe: no text, defs first).
#pragma once

#include <string>

#include "AvatarFeatures.hpp"

namespace varnok::avatars {

// The whole SVG document of a face, on a 256 x 256 view box; the same features always give
// the same bytes.
std::string avatarSvg(const AvatarFeatures& features);

}  // namespace varnok::avatars
