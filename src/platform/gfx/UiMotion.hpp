// How the interface moves in: whatever appears (a panel, a popup, a banner, a filled score slot)
// grows into place and fades in over a quarter second of game time, eased, and a new scene comes
// up out of black. One rule for every screen, drawing only: positions, sizes and presses are
// those of the objects, which never move.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

class GameObject;
struct UiItem;

struct Appearance {
  float zoom = 1;  // about `centre`
  Vec2 centre;
  float alpha = 1;  // times the item's own
};

class UiMotion {
 public:
  static constexpr double kSeconds = 0.25;
  static constexpr double kFadeSeconds = 0.25;
  static constexpr double kOutSeconds = 0.15;

  // Once a drawn frame, before the objects: the game time and the scene shown. While the game
  // clock stands (paused) nothing moves: what appears is there at once, what goes is gone.
  void begin(double now, int scene, bool clockStands = false);
  // Each interface object in drawing order (parents before their children).
  Appearance appear(const GameObject& object, Rect rect);
  // The items drawn for an object this frame (after `appear`), kept in case it goes.
  void drew(const GameObject& object, const std::vector<UiItem>& items, size_t from);
  // After the objects: forgets those not seen this frame; a group that went fades and shrinks
  // away over kOutSeconds, its last look appended to `out`.
  void end(std::vector<UiItem>& out);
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
  struct Leaving {
    std::vector<UiItem> items;
    Vec2 centre;
    double leftAt = 0;
  };
  static bool stillDrawn(const std::vector<UiItem>& look, const std::vector<UiItem>& drawn);

  std::unordered_map<const GameObject*, Seen> seen_;
  std::unordered_map<const GameObject*, std::vector<UiItem>> lastLook_;  // by group, this frame's
  std::unordered_map<const GameObject*, std::vector<UiItem>> previousLook_;
  std::vector<Leaving> leaving_;
  double now_ = 0, sceneShownAt_ = -1e9;
  static constexpr int kNoScene = -1000;
  int scene_ = kNoScene;
  bool firstOfScene_ = false;
  bool clockStands_ = false;
  bool moving_ = false;
};

}  // namespace varnok
