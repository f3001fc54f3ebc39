/*
 * Turns the state of Effects into text items for the interface's draw list. Marks live in the
 * world, so addMarks sends each one through canvasPoint and leaves out those the camera cannot
 * show. The pull is already in canvas pixels, so addPull needs no camera. Nothing is kept between
 * calls: the items are built anew from the effects and view passed in, and appended after what the
 * list already holds.
 */
#include "platform/gfx/EffectOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Mat4.hpp"
#include "platform/ui/RectTransform.hpp"

namespace varnok {

namespace {

constexpr float kMarkFont = 96;
constexpr int kMostDots = 7;
constexpr float kDotSpacing = 46;
constexpr float kDotFont = 40;

// Red climbs to 0.3 + 1.3 * 0.5 = 0.95 at the middle, where the second branch takes over with the
// same red and lets green fall from 0.85 to 0.3 at strength 1.
Color pullColour(float strength) {
  // Green for a soft throw, through yellow, to red for the strongest.
  if (strength < 0.5f) return {0.3f + 1.3f * strength, 0.85f, 0.3f, 0.95f};
  return {0.95f, 0.85f - 1.1f * (strength - 0.5f), 0.25f, 0.95f};
}

void addMarks(std::vector<UiItem>& items, const Effects& effects, const SceneView& view) {
  for (const FloatingMark& m : effects.marks()) {
    Vec2 at;
    if (!canvasPoint(view, m.position, at)) continue;
    UiItem text;
    text.kind = UiItem::Kind::Text;
    text.rect = {at.x - 200, at.y - 80, 400, 160};
    text.text = m.text;
    text.color = m.color;
    text.color.a *= m.alpha;
    // Sizes in steps, so the pop reuses a few rasterised texts.
    text.fontSize = std::round(kMarkFont * m.zoom / 8) * 8;
    // A dark copy a little lower first, so the mark reads on a pale sky as on dark grass.
    UiItem shade = text;
    shade.rect.x += 5;
    shade.rect.y -= 6;
    // The shade's alpha follows the mark's, so both fade out together.
    shade.color = {0.1f, 0.08f, 0.05f, 0.7f * text.color.a};
    items.push_back(shade);
    items.push_back(text);
  }
}

void addPull(std::vector<UiItem>& items, const Pull& pull) {
  if (!pull.active) return;
  Vec2 d{pull.to.x - pull.from.x, pull.to.y - pull.from.y};
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Under one pixel there is no useful direction, and a length of zero would break the division
  // below.
  if (length < 1) return;
  Vec2 dir{d.x / length, d.y / length};
  // Strength 0 still shows one dot, 0.5 shows four and 1 shows all seven; the count relies on
  // strength staying within 0 to 1.
  int dots = 1 + static_cast<int>(std::lround(pull.strength * (kMostDots - 1)));
  for (int i = 0; i < dots; ++i) {
    float along = kDotSpacing * static_cast<float>(i + 1);
    // Size and colour depend on the dot's place in the row, not on the strength, so a stronger
    // pull adds larger, warmer dots at the end and leaves the earlier ones as they were.
    float k = static_cast<float>(i + 1) / kMostDots;
    UiItem dot;
    dot.kind = UiItem::Kind::Text;
    dot.text = "\u25cf";
    dot.fontSize = kDotFont + 24 * k;
    dot.rect = {pull.from.x + dir.x * along - 40, pull.from.y + dir.y * along - 40, 80, 80};
    dot.color = pullColour(k);
    items.push_back(dot);
  }
}

}  // namespace

// On false, `out` is left untouched. A point beyond the sides of the picture still returns true,
// with coordinates outside the canvas.
bool canvasPoint(const SceneView& view, Vec3 world, Vec2& out) {
  if (!view.hasCamera) return false;
  Vec3 forward = view.rotation * Vec3{0, 0, 1};
  // Checked before projecting, because project divides by this depth: at zero it would blow up,
  // and behind the camera the point would come out mirrored.
  if (Vec3::dot(world - view.eye, forward) <= view.near) return false;
  Mat4 viewProjection =
      Mat4::perspective(view.fov, kCanvasWidth / kCanvasHeight, std::max(view.near, 0.001f),
                        std::max(view.far, view.near + 0.01f)) *
      Mat4::view(view.eye, view.rotation);
  Vec3 ndc = viewProjection.project(world);
  // Maps -1..1 to the canvas, so 0, 0 lands on its middle at 540, 960.
  out = {(ndc.x + 1) * 0.5f * kCanvasWidth, (ndc.y + 1) * 0.5f * kCanvasHeight};
  return true;
}

void addEffectOverlay(std::vector<UiItem>& items, const Effects& effects, const SceneView& view) {
  addMarks(items, effects, view);
  addPull(items, effects.pull());
}

}  // namespace varnok
