// How the interface moves in: whatever appears (a panel, a popup, a banner, a filled score slot)
// grows into place and fades in over a quarter second of game time, eased, and a new scene comes
// up out of black. One rule for every screen, drawing only: positions, sizes and presses are
// those of the objects, which never move.
#pragma once

#include <unordered_map>

#include "platform/engine/Math.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

class GameObject;

struct Appearance {
  float zoom = 1;    // about `centre`
  Vec2 centre;
  float alpha = 1;   // times the item's own
};

class UiMotion {
 public:
  static constexpr double kSeconds = 0.25;
  static constexpr double kFadeSeconds = 0.25;

  // Once a drawn frame, before the objects: the game time and the scene shown.
  void begin(double now, int scene);
  // Each interface object in drawing order (parents before their children).
  Appearance appear(const GameObject& object, Rect rect);
  // After the objects: forgets those not seen this frame.
  void end();
  // How dark the black over a scene that just came is, 0 to 1.
  float sceneFade() const;
  bool moving() const { return moving_; }

 private:
  struct Seen {
    double shownAt = -1e9;
    const GameObject* root = nullptr;  // the first of its group to appear
    Vec2 centre;
    bool covers = false;  // the group's first object covers the canvas (a dimmed modal)
    bool seen = false;
  };
  std::unordered_map<const GameObject*, Seen> seen_;
  double now_ = 0, sceneShownAt_ = -1e9;
  static constexpr int kNoScene = -1000;
  int scene_ = kNoScene;
  bool firstOfScene_ = false;
  bool moving_ = false;
};

}  // namespace varnok
