// Loads the atlas once at creation. A number from outside the atlas (a newer server's avatar)
// shows no picture instead of failing.
#include "duels/resCharSprites.hpp"

#include <cstdio>

#include "duels/WSMain.hpp"

namespace varnok {

std::vector<std::string> resCharSprites::atlasPictures() {
  std::vector<std::string> pictures;
  for (int i = 0; i < kPictureCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "char-%02d", i);
    pictures.push_back(std::string(kResource) + "/" + name);
  }
  return pictures;
}

void resCharSprites::Awake() {
  if (sprites.empty()) sprites = atlasPictures();
}

std::string resCharSprites::getCharSprite() const { return getCharSprite(WSMain::userChar); }

std::string resCharSprites::getCharSprite(int i) const {
  return i >= 0 && static_cast<size_t>(i) < sprites.size() ? sprites[static_cast<size_t>(i)]
                                                           : std::string();
}

void resCharSprites::describe(TypeBuilder<resCharSprites>& t) {
  t.field("sprites", &resCharSprites::sprites);
}

}  // namespace varnok
