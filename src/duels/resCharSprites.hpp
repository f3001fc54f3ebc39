// The avatar atlas of a scene: every picture of the sprite resource "Char/atlasChar" in the
// resource's order, avatar number n being picture n. Screens reach it through a charSprites field.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class resCharSprites : public Component {
 public:
  static constexpr const char* kResource = "Char/atlasChar";
  static constexpr int kPictureCount = 49;

  std::vector<std::string> sprites;

  void Awake() override;

  // The picture of the online profile's own avatar.
  std::string getCharSprite() const;
  // Picture number i; "" for a number the atlas does not hold.
  std::string getCharSprite(int i) const;
  const std::vector<std::string>& getCharSprites() const { return sprites; }

  // The resource's pictures in order: "Char/atlasChar/char-00" to "Char/atlasChar/char-48".
  static std::vector<std::string> atlasPictures();

  static void describe(TypeBuilder<resCharSprites>& t);
};

}  // namespace varnok
