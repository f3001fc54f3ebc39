// What the game shows on top of its objects and never feeds back into play: sparks and debris of
// a hit or a break, a glow on the target, a floating mark ("+1", a miss's cross), a light kick of
// the picture on big hits, and the pull of a drag in progress. Everything is a function of the
// game clock from the moment it was made, so a paused game holds its effects still.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

struct Spark {
  Vec3 position;
  Color color;
  float size = 0;  // metres across
};

struct FloatingMark {
  Vec3 position;  // in the world, rising
  std::string text;
  Color color;
  float alpha = 1;
  float zoom = 1;
};

struct Pull {
  bool active = false;
  Vec2 from, to;       // canvas pixels: where the drag started and where the finger is
  float strength = 0;  // 0 to 1: the share of the strongest throw the drag would give
};

class Effects : public WorldSystem {
 public:
  explicit Effects(World& world) : world_(world) {}
  void onSceneLoaded(World&, int) override;

  // `count` pieces thrown out from `at`, in `color`, at about `speed` m/s; `debris` pieces are
  // larger and fall faster.
  void burst(Vec3 at, Color color, int count, float speed, bool debris = false);
  // Objects drawn within `radius` of `at` light up for a moment.
  void glow(Vec3 at, float radius);
  void mark(Vec3 at, std::string text, Color color);
  // A kick of the whole picture, `strength` 0 to 1.
  void punch(float strength);
  void setPull(const Pull& pull) { pull_ = pull; }

  std::vector<Spark> sparks() const;
  float glowAt(Vec3 position) const;  // 0 to 1
  std::vector<FloatingMark> marks() const;
  Vec2 kick() const;  // canvas pixels
  const Pull& pull() const { return pull_; }
  bool busy() const;  // something is still moving

 private:
  struct Piece {
    Vec3 origin, velocity;
    Color color;
    double born = 0;
    float life = 0, size = 0, gravity = 0;
  };
  struct Glow {
    Vec3 at;
    float radius = 0;
    double born = 0;
  };
  struct Mark {
    Vec3 at;
    std::string text;
    Color color;
    double born = 0;
  };
  double now() const { return world_.time(); }
  void forget();

  World& world_;
  std::vector<Piece> pieces_;
  std::vector<Glow> glows_;
  std::vector<Mark> marks_;
  double punchBorn_ = -1;
  float punchStrength_ = 0;
  Pull pull_;
  uint32_t seed_ = 1;
};

}  // namespace varnok
