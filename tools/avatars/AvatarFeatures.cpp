// Background and accessory together walk a 7 x 7 grid, one cell per avatar, which keeps all 49
// distinct; the other features step through their tables at other strides so neighbours differ.
#include "AvatarFeatures.hpp"

namespace varnok::avatars {

AvatarFeatures featuresOf(int n) {
  const int row = n / kBackgrounds;
  AvatarFeatures f;
  f.background = n % kBackgrounds;
  f.accessory = static_cast<Accessory>(row % kAccessories);
  f.head = static_cast<HeadShape>((n + row) % kHeadShapes);
  f.hair = static_cast<HairStyle>((n * 3 + row) % kHairStyles);
  f.eyes = static_cast<EyeStyle>((n * 5 + row * 2) % kEyeStyles);
  f.mouth = static_cast<MouthStyle>((n + row * 3) % kMouthStyles);
  f.skin = (n * 5 + 1) % kSkinTones;
  f.hairColour = (n * 4 + row) % kHairColours;
  return f;
}

}  // namespace varnok::avatars
