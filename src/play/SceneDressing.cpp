// The nine settings: a back yard, a playroom, a floodlit stadium, a games hall, a beach at sunset,
// a warehouse, an indoor court by day, a garden at dusk and the final's floodlit hall. Walls are
// kept light where dark targets stand before them, so crates read against the wall.
#include "play/SceneDressing.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/HoleCollider.hpp"
#include "targets/basketJumpObj.hpp"

namespace varnok {

namespace {

using Surface = MeshRenderer::Surface;
using Style = Backdrop::Style;

// Picks a scene's look from its place in the game catalogue and repaints the scene once, at load.
// onSceneLoaded turns the scene index into a cup, takes that cup's row of this table, copies
// backdrop and ambient light to the world's SceneLook, then sends the objects that have a
// MeshRenderer through roleOf and dress. Rows lie in cup order, so cup 3 reads index 2, and their
// values follow the field order of CupSetting.
const CupSetting kCups[9] = {
    {Surface::grass,
     {0.36f, 0.64f, 0.3f, 1},
     Surface::wood,
     {0.76f, 0.58f, 0.38f, 1},
     {Style::sky, {0.25f, 0.5f, 0.9f, 1}, {0.75f, 0.88f, 0.98f, 1}, {1, 0.95f, 0.8f, 1}},
     {0.5f, 0.56f, 0.66f, 1},
     {0.3f, 0.34f, 0.26f, 1}},
    {Surface::wood,
     {0.74f, 0.52f, 0.33f, 1},
     Surface::plain,
     {0.9f, 0.84f, 0.74f, 1},
     {Style::room, {0.78f, 0.7f, 0.62f, 1}, {0.95f, 0.88f, 0.76f, 1}, {0.98f, 0.66f, 0.5f, 1}},
     {0.55f, 0.52f, 0.5f, 1},
     {0.36f, 0.3f, 0.26f, 1}},
    {Surface::grass,
     {0.3f, 0.6f, 0.32f, 1},
     Surface::rubber,
     {0.25f, 0.42f, 0.78f, 1},
     {Style::stadium, {0.05f, 0.08f, 0.2f, 1}, {0.22f, 0.28f, 0.45f, 1}, {1, 0.97f, 0.85f, 1}},
     {0.42f, 0.46f, 0.6f, 1},
     {0.24f, 0.3f, 0.26f, 1}},
    {Surface::felt,
     {0.16f, 0.5f, 0.38f, 1},
     Surface::wood,
     {0.66f, 0.46f, 0.3f, 1},
     {Style::room, {0.3f, 0.36f, 0.3f, 1}, {0.6f, 0.66f, 0.56f, 1}, {0.95f, 0.85f, 0.55f, 1}},
     {0.5f, 0.52f, 0.5f, 1},
     {0.28f, 0.32f, 0.28f, 1}},
    {Surface::felt,
     {0.88f, 0.78f, 0.56f, 1},
     Surface::wood,
     {0.42f, 0.68f, 0.74f, 1},
     {Style::sky, {0.35f, 0.35f, 0.7f, 1}, {1, 0.72f, 0.5f, 1}, {1, 0.8f, 0.45f, 1}},
     {0.56f, 0.5f, 0.58f, 1},
     {0.4f, 0.34f, 0.26f, 1}},
    {Surface::plain,
     {0.58f, 0.59f, 0.62f, 1},
     Surface::metal,
     {0.8f, 0.83f, 0.88f, 1},
     {Style::room, {0.5f, 0.55f, 0.62f, 1}, {0.78f, 0.82f, 0.88f, 1}, {0.6f, 0.7f, 0.85f, 1}},
     {0.52f, 0.55f, 0.6f, 1},
     {0.32f, 0.33f, 0.35f, 1}},
    {Surface::felt,
     {0.2f, 0.52f, 0.4f, 1},
     Surface::rubber,
     {0.82f, 0.26f, 0.24f, 1},
     {Style::stadium, {0.3f, 0.55f, 0.9f, 1}, {0.7f, 0.82f, 0.95f, 1}, {0.9f, 0.9f, 0.8f, 1}},
     {0.5f, 0.56f, 0.66f, 1},
     {0.3f, 0.36f, 0.28f, 1}},
    {Surface::grass,
     {0.3f, 0.52f, 0.3f, 1},
     Surface::cardboard,
     {0.8f, 0.66f, 0.5f, 1},
     {Style::sky, {0.2f, 0.16f, 0.42f, 1}, {0.92f, 0.56f, 0.55f, 1}, {1, 0.7f, 0.5f, 1}},
     {0.46f, 0.44f, 0.58f, 1},
     {0.28f, 0.3f, 0.26f, 1}},
    {Surface::wood,
     {0.78f, 0.56f, 0.36f, 1},
     Surface::plain,
     {0.92f, 0.88f, 0.8f, 1},
     {Style::stadium, {0.1f, 0.08f, 0.18f, 1}, {0.45f, 0.36f, 0.3f, 1}, {1, 0.86f, 0.5f, 1}},
     {0.55f, 0.52f, 0.5f, 1},
     {0.36f, 0.3f, 0.26f, 1}},
};

// A trampoline's mat: bright blue rubber with a yellow padded border, never a dark slab.
const Color kMat{0.16f, 0.5f, 0.96f, 1};
const Color kMatBorder{1, 0.84f, 0.22f, 1};
// Light along the silhouette of what the ball is thrown at.
constexpr float kTargetRim = 0.3f;

std::string lowered(const std::string& s) {
  std::string out = s;
  // The lambda takes an unsigned char because tolower is undefined for the negative values a plain
  // char can hold, as in UTF-8 names.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A plate on the ground: wide, thin and no higher than a step.
bool isGroundPlate(const GameObject& o) {
  if (o.getComponent<HoleCollider>()) return true;
  const auto* box = o.getComponent<BoxCollider>();
  if (!box || box->isTrigger) return false;
  Vec3 s = o.transform().lossyScale();
  // World sizes are the collider's size times the scale, with rotation left out. A unit box scaled
  // to 10 x 0.2 x 10 at y -0.1 has width 10, height 0.2 and top -0.1 + 0.1 = 0, so it passes as
  // ground.
  float width = std::max(box->size.x * s.x, box->size.z * s.z), height = box->size.y * s.y;
  float top = o.transform().position().y + box->center.y * s.y + height / 2;
  // Wide plates up to a step high, and the pieces that fill the ground between pits.
  return height < 0.5f && top < 0.3f && (width > 2.5f || std::fabs(top) < 0.05f);
}

// Needs "wall" in the name, in any letter case, and a solid box at least 2 high and 4 long on its
// longer side. A unit box scaled to 6 x 3 x 0.2 passes; one scaled to 1 x 3 x 1 does not.
bool isBigWall(const GameObject& o) {
  const auto* box = o.getComponent<BoxCollider>();
  if (!box || box->isTrigger || lowered(o.name()).find("wall") == std::string::npos) return false;
  Vec3 s = o.transform().lossyScale();
  return box->size.y * s.y >= 2 && std::max(box->size.x * s.x, box->size.z * s.z) >= 4;
}

void dress(GameObject& o, MeshRenderer& look, const CupSetting& cup) {
  switch (roleOf(o)) {
    case SceneRole::floor:
      look.surface = cup.floorSurface;
      look.color = cup.floor;
      break;
    case SceneRole::wall:
      look.surface = cup.wallSurface;
      look.color = cup.wall;
      break;
    case SceneRole::trampoline:
      look.surface = Surface::rubber;
      look.color = kMat;
      look.edge = kMatBorder;
      break;
    // Targets keep their own surface and colour; the rim is only raised, so a stronger one already
    // set survives.
    case SceneRole::other: look.rim = std::max(look.rim, kTargetRim); break;
  }
}

}  // namespace

// The first match wins, so the order counts: a wide, low trampoline would also pass as a ground
// plate and be painted like the floor if it were not asked for first.
SceneRole roleOf(const GameObject& o) {
  if (o.getComponent<basketJumpObj>()) return SceneRole::trampoline;
  if (isBigWall(o)) return SceneRole::wall;
  if (isGroundPlate(o)) return SceneRole::floor;
  return SceneRole::other;
}

int cupOfScene(int sceneIndex) {
  const utilityEngine* run = utilityEngine::instance.get();
  if (!run) return 0;
  // Ten catalogue places in a row make a cup: places 0 to 9 give 1, place 23 gives 23 / 10 + 1 =
  // 3. A scene listed twice takes its first place.
  for (size_t i = 0; i < run->scene.size(); ++i)
    if (run->scene[i] == sceneIndex) return static_cast<int>(i) / 10 + 1;
  return 0;
}

// Clamping comes before the shift to an index, so 0 yields the first row and 12 the last. A caller
// that must tell a non-game scene apart has to test for 0 itself, as onSceneLoaded does.
const CupSetting& cupSetting(int cup) { return kCups[std::clamp(cup, 1, 9) - 1]; }

SceneDressing::SceneDressing(World& world) { world.system<SceneLook>(); }

void SceneDressing::onSceneLoaded(World& world, int index) {
  SceneLook& look = world.system<SceneLook>();
  // Reset before the cup check, so that a menu opened after a game does not keep that game's
  // backdrop and light.
  look.settings = {};
  int cup = cupOfScene(index);
  if (cup == 0) return;
  const CupSetting& setting = cupSetting(cup);
  look.settings.backdrop = setting.backdrop;
  look.settings.sky = setting.sky;
  look.settings.ground = setting.ground;
  world.visitAll([&](GameObject& o) {
    if (auto* renderer = o.getComponent<MeshRenderer>()) dress(o, *renderer, setting);
  });
}

}  // namespace varnok
