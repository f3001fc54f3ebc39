// Coordinates are whole numbers on a 256 x 256 box with the face centred at (128, 124), so the
// output never depends on how floating point numbers are printed.
#include "AvatarSvg.hpp"

#include <array>
#include <sstream>

namespace varnok::avatars {

namespace {

// Turns a set of face features into SVG text by passing one Drawing through a fixed series of part
// painters, each appending its shapes. SVG paints in document order, so the order of those calls
// decides what covers what. The head's measurements are worked out once and handed to the parts
// that must fit its outline, while eyes and mouth sit at fixed places shared by all heads. Colours
// come from tables indexed directly by the features without a range check, so each index must lie
// inside its table.
constexpr std::array<const char*, kSkinTones> kSkin = {"#ffdbb5", "#f2c9a0", "#e0a878",
                                                       "#c68642", "#8d5524", "#5c3a21"};
// Pairs with kSkin entry by entry, so a tone added or moved there needs the same change here; it
// colours the neck, ears and nose.
constexpr std::array<const char*, kSkinTones> kSkinShade = {"#f0bf94", "#dcae82", "#c98d5e",
                                                            "#a86d33", "#74451c", "#472c18"};
constexpr std::array<const char*, kHairColours> kHair = {"#2b2b2b", "#6b3e1f", "#e8c15a",
                                                         "#c2502a", "#9aa0a8", "#3b6fd6"};
constexpr std::array<const char*, kBackgrounds> kBackground = {
    "#5aa9ff", "#6fdc7c", "#ffb347", "#ff6b6b", "#b98cff", "#5fe0d0", "#ffe066"};
// Indexed by the background number too, so each entry is the shirt worn against the background in
// the same place above.
constexpr std::array<const char*, kBackgrounds> kShirt = {
    "#f07a1a", "#7b4cd6", "#2f6fd6", "#2fa94a", "#d23a3a", "#e0569a", "#1fa39a"};
constexpr const char* kInk = "#26324a";

struct Face {
  int halfWidth;  // half the head's width at the eyes
  int top;        // the head's top edge
};

// The figures must agree with the shapes head() draws: the oval is centred at y 124 with radii 56
// and 70, so its half width is 56 and its top 124 - 70 = 54. Round leaves the switch to share the
// final return, which also gives every path a result.
Face faceOf(HeadShape head) {
  switch (head) {
    case HeadShape::Oval: return {56, 54};
    case HeadShape::Square: return {60, 60};
    case HeadShape::Wide: return {70, 64};
    case HeadShape::Round: break;
  }
  return {62, 62};
}

class Drawing {
 public:
  Drawing& operator<<(const std::string& s) {
    out_ << s;
    return *this;
  }
  // Only whole numbers are meant to come through here; a double would be cut to an int and a char
  // printed as its code.
  Drawing& operator<<(int v) {
    out_ << v;
    return *this;
  }
  std::string str() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

// The shoulder path ends 81 across and 94 down from the badge's centre, about 124 away, which puts
// both ends on the rim where the closing arc of radius 124 starts and stops.
void background(Drawing& d, const AvatarFeatures& f) {
  d << "<circle cx=\"128\" cy=\"128\" r=\"124\" fill=\""
    << kBackground[static_cast<size_t>(f.background)] << "\"/>\n"
    << "<circle cx=\"128\" cy=\"128\" r=\"124\" fill=\"url(#shine)\"/>\n";
  // Shoulders, cut along the badge's rim.
  d << "<path d=\"M47 222 Q58 190 128 188 Q198 190 209 222 A124 124 0 0 1 47 222 Z\" fill=\""
    << kShirt[static_cast<size_t>(f.background)] << "\"/>\n";
  // The collar starts at y 189 and the neck, painted later, reaches down to 194, so the neck hides
  // the collar's upper strip.
  d << "<path d=\"M108 189 L128 210 L148 189 Z\" fill=\"#ffffff\" fill-opacity=\"0.85\"/>\n";
}

void longHairBehind(Drawing& d, const AvatarFeatures& f, const Face& face) {
  if (f.hair != HairStyle::Long) return;
  const int left = 128 - face.halfWidth - 12;
  // The head's top cancels out of y plus height, so the hair ends at y 196 for every head shape:
  // for the round head, 58 + 138.
  d << "<rect x=\"" << left << "\" y=\"" << face.top - 4 << "\" width=\""
    << (face.halfWidth + 12) * 2 << "\" height=\"" << 200 - face.top << "\" rx=\"" << face.halfWidth
    << "\" fill=\"" << kHair[static_cast<size_t>(f.hairColour)] << "\"/>\n";
}

// Neck and ears go down before the face so that the face covers their inner parts and no seam
// shows.
void head(Drawing& d, const AvatarFeatures& f, const Face& face) {
  const std::string skin = kSkin[static_cast<size_t>(f.skin)];
  const std::string shade = kSkinShade[static_cast<size_t>(f.skin)];
  d << "<rect x=\"110\" y=\"160\" width=\"36\" height=\"34\" rx=\"10\" fill=\"" << shade
    << "\"/>\n";
  // The ears are centred on the head's edge, so about half of each stays visible once the face is
  // painted.
  for (int side : {-1, 1})
    d << "<circle cx=\"" << 128 + side * face.halfWidth << "\" cy=\"128\" r=\"13\" fill=\"" << shade
      << "\"/>\n";
  switch (f.head) {
    case HeadShape::Oval:
      d << "<ellipse cx=\"128\" cy=\"124\" rx=\"56\" ry=\"70\" fill=\"" << skin << "\"/>\n";
      break;
    case HeadShape::Square:
      d << "<rect x=\"68\" y=\"60\" width=\"120\" height=\"126\" rx=\"42\" fill=\"" << skin
        << "\"/>\n";
      break;
    case HeadShape::Wide:
      d << "<ellipse cx=\"128\" cy=\"126\" rx=\"70\" ry=\"62\" fill=\"" << skin << "\"/>\n";
      break;
    case HeadShape::Round:
      d << "<circle cx=\"128\" cy=\"124\" r=\"62\" fill=\"" << skin << "\"/>\n";
      break;
  }
  d << "<path d=\"M124 134 Q128 146 134 140\" fill=\"none\" stroke=\"" << shade
    << "\" stroke-width=\"5\" stroke-linecap=\"round\"/>\n";
}

// Draws an outer curve from temple to temple over the crown, then returns along the hairline. A
// larger dip lowers the fringe: its middle lies at y 82 + dip, so 82 for Short, 88 for Long and 78
// for Bun. On the round head the hair runs from x 64 to 192 with its top at y 54.
void capOfHair(Drawing& d, const std::string& colour, const Face& face, int dip) {
  const int l = 128 - face.halfWidth - 2, r = 128 + face.halfWidth + 2, t = face.top - 8;
  d << "<path d=\"M" << l << " 116 Q" << l << " " << t << " 128 " << t << " Q" << r << " " << t
    << " " << r << " 116 Q" << r - 8 << " " << 84 + dip << " 128 " << 82 + dip << " Q" << l + 8
    << " " << 84 + dip << " " << l << " 116 Z\" fill=\"" << colour << "\"/>\n";
}

void hair(Drawing& d, const AvatarFeatures& f, const Face& face) {
  const std::string colour = kHair[static_cast<size_t>(f.hairColour)];
  const int l = 128 - face.halfWidth, r = 128 + face.halfWidth, t = face.top;
  switch (f.hair) {
    case HairStyle::Bald:
      d << "<ellipse cx=\"110\" cy=\"" << t + 16
        << "\" rx=\"16\" ry=\"8\" fill=\"#ffffff\" fill-opacity=\"0.35\"/>\n";
      break;
    case HairStyle::Short: capOfHair(d, colour, face, 0); break;
    case HairStyle::Long: capOfHair(d, colour, face, 6); break;
    case HairStyle::Spiky:
      // The outline zigzags from left to right over three tips, then returns along the hairline.
      // The stroke in the same colour with round joins blunts the tips and widens the shape by 3.
      d << "<polygon points=\"" << l - 4 << ",112 " << l << "," << t - 2 << " " << l + 22 << ","
        << t + 8 << " " << l + 30 << "," << t - 22 << " " << 118 << "," << t - 2 << " " << 132
        << "," << t - 28 << " " << 146 << "," << t - 2 << " " << r - 24 << "," << t - 20 << " "
        << r - 18 << "," << t + 8 << " " << r << "," << t - 2 << " " << r + 4 << ",112 " << r - 8
        << ",92 128,86 " << l + 8 << ",92\" fill=\"" << colour << "\" stroke=\"" << colour
        << "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>\n";
      break;
    case HairStyle::Bun:
      // The knot comes first so that the cap of hair overlaps its lower part.
      d << "<circle cx=\"128\" cy=\"" << t - 14 << "\" r=\"24\" fill=\"" << colour << "\"/>\n";
      capOfHair(d, colour, face, -4);
      break;
    case HairStyle::Curly:
      for (int k = 0; k < 7; ++k) {
        // Multiplying before dividing keeps the integer rounding small and lands the last curl
        // exactly on r - 4. On the round head the centres are 70, 89, 108, 128, 147, 166 and 186.
        const int x = l + 4 + k * (r - l - 8) / 6;
        // The offset is subtracted, so the negative one lowers the outer curls: on the round head
        // the heights are 84 at the ends, 66 next to them and 58 for the middle three.
        const int y = t + 8 - (k == 0 || k == 6 ? -14 : (k == 1 || k == 5 ? 4 : 12));
        d << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"22\" fill=\"" << colour << "\"/>\n";
      }
      break;
    case HairStyle::Mohawk:
      d << "<path d=\"M112 " << t + 18 << " Q110 " << t - 30 << " 128 " << t - 36 << " Q146 "
        << t - 30 << " 144 " << t + 18 << " Z\" fill=\"" << colour << "\"/>\n";
      break;
  }
}

// Here x is the eye's centre, and left matters only to Wink, which closes that one eye.
void eye(Drawing& d, EyeStyle style, int x, bool left) {
  const std::string ink = kInk;
  switch (style) {
    case EyeStyle::Dots:
      d << "<circle cx=\"" << x << "\" cy=\"122\" r=\"8\" fill=\"" << ink << "\"/>\n";
      break;
    case EyeStyle::Ovals:
      // The pupil is shifted to the right in both eyes rather than mirrored, so they look the same
      // way.
      d << "<ellipse cx=\"" << x << "\" cy=\"120\" rx=\"11\" ry=\"14\" fill=\"#ffffff\"/>\n"
        << "<circle cx=\"" << x + 2 << "\" cy=\"123\" r=\"7\" fill=\"" << ink << "\"/>\n";
      break;
    case EyeStyle::Happy:
      d << "<path d=\"M" << x - 11 << " 125 Q" << x << " 110 " << x + 11
        << " 125\" fill=\"none\" stroke=\"" << ink
        << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
      break;
    case EyeStyle::Wink:
      if (left) {
        d << "<path d=\"M" << x - 11 << " 122 L" << x + 11 << " 122\" stroke=\"" << ink
          << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
      } else {
        d << "<circle cx=\"" << x << "\" cy=\"121\" r=\"9\" fill=\"" << ink << "\"/>\n";
      }
      break;
    case EyeStyle::Sleepy:
      d << "<path d=\"M" << x - 11 << " 120 Q" << x << " 134 " << x + 11 << " 120 Z\" fill=\""
        << ink << "\"/>\n"
        << "<path d=\"M" << x - 13 << " 119 L" << x + 13 << " 119\" stroke=\"" << ink
        << "\" stroke-width=\"5\" stroke-linecap=\"round\"/>\n";
      break;
    case EyeStyle::Big:
      d << "<circle cx=\"" << x << "\" cy=\"120\" r=\"14\" fill=\"#ffffff\" stroke=\"" << ink
        << "\" stroke-width=\"3\"/>\n"
        << "<circle cx=\"" << x << "\" cy=\"122\" r=\"9\" fill=\"" << ink << "\"/>\n"
        << "<circle cx=\"" << x + 3 << "\" cy=\"118\" r=\"3\" fill=\"#ffffff\"/>\n";
      break;
  }
}

// The centres lie 24 either side of x 128, and the glasses in accessory() repeat them, so the two
// must move together. The brows take the hair colour and are drawn for a bald head as well.
void eyes(Drawing& d, const AvatarFeatures& f) {
  eye(d, f.eyes, 104, true);
  eye(d, f.eyes, 152, false);
  d << "<path d=\"M92 100 L114 98 M142 98 L164 100\" stroke=\""
    << kHair[static_cast<size_t>(f.hairColour)]
    << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
}

void mouth(Drawing& d, const AvatarFeatures& f) {
  const std::string ink = kInk;
  switch (f.mouth) {
    case MouthStyle::Smile:
      d << "<path d=\"M106 156 Q128 176 150 156\" fill=\"none\" stroke=\"" << ink
        << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
      break;
    case MouthStyle::Grin:
      d << "<path d=\"M104 152 L152 152 Q150 178 128 178 Q106 178 104 152 Z\" fill=\"" << ink
        << "\"/>\n"
        << "<path d=\"M108 154 L148 154 L146 162 L110 162 Z\" fill=\"#ffffff\"/>\n";
      break;
    case MouthStyle::Open:
      d << "<ellipse cx=\"128\" cy=\"162\" rx=\"12\" ry=\"14\" fill=\"" << ink << "\"/>\n"
        << "<ellipse cx=\"128\" cy=\"168\" rx=\"8\" ry=\"6\" fill=\"#ff8a8a\"/>\n";
      break;
    case MouthStyle::Flat:
      d << "<path d=\"M112 162 L144 162\" stroke=\"" << ink
        << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
      break;
    case MouthStyle::Tongue:
      // The curve's middle is at y (156 + 2 * 170 + 156) / 4 = 163, so a tongue starting at 162
      // and painted afterwards hangs from the line of the lips.
      d << "<path d=\"M108 156 Q128 170 148 156\" fill=\"none\" stroke=\"" << ink
        << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n"
        << "<path d=\"M120 162 L136 162 L136 170 Q128 180 120 170 Z\" fill=\"#ff6b8a\"/>\n";
      break;
    case MouthStyle::Smirk:
      d << "<path d=\"M110 162 Q132 166 148 152\" fill=\"none\" stroke=\"" << ink
        << "\" stroke-width=\"6\" stroke-linecap=\"round\"/>\n";
      break;
  }
}

void accessory(Drawing& d, const AvatarFeatures& f, const Face& face) {
  const std::string ink = kInk;
  // A shift of 3 in a table of 7 can't come back to the same entry, so a cap or headband differs
  // from the shirt. Background 5 wears shirt 5 and gets band (5 + 3) % 7 = 1.
  const std::string band = kShirt[static_cast<size_t>((f.background + 3) % kBackgrounds)];
  switch (f.accessory) {
    case Accessory::None: break;
    case Accessory::Glasses:
      d << "<circle cx=\"104\" cy=\"121\" r=\"18\" fill=\"#ffffff\" fill-opacity=\"0.25\" stroke=\""
        << ink
        << "\" stroke-width=\"5\"/>\n<circle cx=\"152\" cy=\"121\" r=\"18\" fill=\"#ffffff\" "
           "fill-opacity=\"0.25\" stroke=\""
        << ink
        << "\" stroke-width=\"5\"/>\n<path d=\"M122 119 Q128 114 134 119\" fill=\"none\" stroke=\""
        << ink << "\" stroke-width=\"5\"/>\n";
      break;
    case Accessory::Sunglasses:
      d << "<path d=\"M80 110 L176 110 L174 120 Q170 138 152 138 Q136 138 132 122 L124 122 Q120 "
           "138 104 138 Q86 138 82 "
           "120 Z\" fill=\""
        << ink
        << "\"/>\n<path d=\"M92 116 L104 116\" stroke=\"#ffffff\" stroke-width=\"4\" "
           "stroke-linecap=\"round\" stroke-opacity=\"0.7\"/>\n";
      break;
    case Accessory::Cap: {
      // These margins are 2 wider than those of capOfHair() on each side and at the top, so the
      // cap covers that hair's crown; a bun, spikes or a mohawk still rise above it.
      const int l = 128 - face.halfWidth - 4, r = 128 + face.halfWidth + 4, t = face.top - 10;
      d << "<path d=\"M" << l << " 100 Q" << l << " " << t << " 128 " << t << " Q" << r << " " << t
        << " " << r << " 100 Z\" fill=\"" << band << "\"/>\n<path d=\"M" << l - 2 << " 100 L"
        << r + 34 << " 100 Q" << r + 34 << " 110 " << r + 20 << " 110 L" << l - 2
        << " 108 Z\" fill=\"" << band << "\"/>\n<circle cx=\"128\" cy=\"" << t + 4
        << "\" r=\"7\" fill=\"#ffffff\"/>\n";
      break;
    }
    case Accessory::Headband:
      d << "<rect x=\"" << 128 - face.halfWidth - 2 << "\" y=\"80\" width=\""
        << face.halfWidth * 2 + 4 << "\" height=\"14\" rx=\"7\" fill=\"" << band << "\"/>\n";
      break;
    case Accessory::Freckles:
      // Side mirrors the cheeks about x 128: the blush is centred at 94 and 162, with dots at 100,
      // 94 and 88 on the left and the middle dot 6 lower than its neighbours.
      for (int side : {-1, 1}) {
        d << "<circle cx=\"" << 128 + side * 34
          << "\" cy=\"144\" r=\"10\" fill=\"#ff6b6b\" fill-opacity=\"0.35\"/>\n";
        for (int k = 0; k < 3; ++k)
          d << "<circle cx=\"" << 128 + side * (28 + k * 6) << "\" cy=\"" << 138 + (k % 2) * 6
            << "\" r=\"2\" fill=\"#8d5524\"/>\n";
      }
      break;
    case Accessory::Earrings:
      // The ears end at y 141 and the rings begin at 140, so they hang from the lobes and follow
      // the head's width.
      for (int side : {-1, 1})
        d << "<circle cx=\"" << 128 + side * face.halfWidth
          << "\" cy=\"146\" r=\"6\" fill=\"#ffd23f\" stroke=\"#a66f00\" "
             "stroke-width=\"2\"/>\n";
      break;
  }
}

}  // namespace

std::string avatarSvg(const AvatarFeatures& f) {
  const Face face = faceOf(f.head);
  Drawing d;
  // The gradient's id must stay the one background() refers to in its fill.
  d << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 "
       "256\">\n"
    << "<defs><radialGradient id=\"shine\" cx=\"0.5\" cy=\"0.35\" r=\"0.7\"><stop offset=\"0\" "
       "stop-color=\"#ffffff\" "
       "stop-opacity=\"0.35\"/><stop offset=\"1\" stop-color=\"#000000\" "
       "stop-opacity=\"0.15\"/></radialGradient></defs>\n";
  // Long hair has to come before the head to fall behind it, hair after the head to lie on it, and
  // the accessory last so that glasses cover the eyes and a cap covers the hair.
  background(d, f);
  longHairBehind(d, f, face);
  head(d, f, face);
  eyes(d, f);
  mouth(d, f);
  hair(d, f, face);
  accessory(d, f, face);
  d << "</svg>\n";
  return d.str();
}

}  // namespace varnok::avatars
