// The features an avatar face is built from, and which features avatar number n gets.
// Every number of the atlas gets its own combination, so no two avatars look alike.
#pragma once

#include <array>

namespace varnok::avatars {

inline constexpr int kAvatarCount = 49;

enum class HeadShape { Round, Oval, Square, Wide };
enum class HairStyle { Bald, Short, Spiky, Long, Bun, Curly, Mohawk };
enum class EyeStyle { Dots, Ovals, Happy, Wink, Sleepy, Big };
enum class MouthStyle { Smile, Grin, Open, Flat, Tongue, Smirk };
enum class Accessory { None, Glasses, Sunglasses, Cap, Headband, Freckles, Earrings };

inline constexpr int kHeadShapes = 4;
inline constexpr int kHairStyles = 7;
inline constexpr int kEyeStyles = 6;
inline constexpr int kMouthStyles = 6;
inline constexpr int kAccessories = 7;
inline constexpr int kSkinTones = 6;
inline constexpr int kHairColours = 6;
inline constexpr int kBackgrounds = 7;

struct AvatarFeatures {
  HeadShape head = HeadShape::Round;
  HairStyle hair = HairStyle::Bald;
  EyeStyle eyes = EyeStyle::Dots;
  MouthStyle mouth = MouthStyle::Smile;
  Accessory accessory = Accessory::None;
  int skin = 0;        // index into the skin tones
  int hairColour = 0;  // index into the hair colours
  int background = 0;  // index into the background colours (the shirt takes another)

  bool operator==(const AvatarFeatures&) const = default;
};

// The features of avatar number n (0 to kAvatarCount - 1).
AvatarFeatures featuresOf(int n);

}  // namespace varnok::avatars
