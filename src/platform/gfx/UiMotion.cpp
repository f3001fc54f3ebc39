// An object that appears together with its parent moves with the parent's group; the group's
// first object decides the motion: one that covers the canvas (a modal's dimming) only fades in
// while what it holds grows from nine tenths; anything smaller grows from seven tenths with a
// little overshoot. What is there on a scene's first frame comes with the scene's fade instead.
#include "platform/gfx/UiMotion.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/gfx/UiDrawList.hpp"

namespace varnok {

namespace {

float easeOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// Overshoots a little before it settles at 1.
float easeOutBack(float t) {
  const float c = 1.7f;
  float u = t - 1;
  return 1 + (c + 1) * u * u * u + c * u * u;
}

bool coversCanvas(Rect r) {
  return r.width >= kCanvasWidth * 0.95f && r.height >= kCanvasHeight * 0.95f;
}

}  // namespace

void UiMotion::begin(double now, int scene, bool clockStands) {
  now_ = now;
  clockStands_ = clockStands;
  firstOfScene_ = scene != scene_;
  if (firstOfScene_) {
    // The first screen after start-up comes as it is; each change of screen after it fades.
    if (scene_ != kNoScene) sceneShownAt_ = now;
    scene_ = scene;
    seen_.clear();
    previousLook_.clear();
    leaving_.clear();
  }
  moving_ = sceneFade() > 0;
}

Appearance UiMotion::appear(const GameObject& object, Rect rect) {
  auto [it, isNew] = seen_.try_emplace(&object);
  Seen& s = it->second;
  s.seen = true;
  if (isNew) {
    s.shownAt = firstOfScene_ || clockStands_ ? -1e9 : now_;
    const Transform* parentTransform = object.transform().parent();
    auto parent = parentTransform ? seen_.find(&parentTransform->gameObject()) : seen_.end();
    if (parent != seen_.end() && parent->second.shownAt == s.shownAt && parent->second.root) {
      s.root = parent->second.root;
      s.centre = parent->second.centre;
      s.covers = parent->second.covers;
    } else {
      s.root = &object;
      s.centre = {rect.x + rect.width / 2, rect.y + rect.height / 2};
      s.covers = coversCanvas(rect);
    }
  }
  auto age = static_cast<float>(now_ - s.shownAt);
  if (age >= kSeconds || age < 0) return {1, s.centre, 1};
  moving_ = true;
  float t = age / static_cast<float>(kSeconds);
  float alpha = easeOutCubic(std::min(1.0f, t * 1.5f));
  if (s.covers && s.root == &object) return {1, s.centre, alpha};
  if (s.covers) return {0.9f + 0.1f * easeOutBack(t), {kCanvasWidth / 2, kCanvasHeight / 2}, alpha};
  return {0.7f + 0.3f * easeOutBack(t), s.centre, alpha};
}

void UiMotion::drew(const GameObject& object, const std::vector<UiItem>& items, size_t from) {
  auto it = seen_.find(&object);
  if (it == seen_.end() || !it->second.root || from >= items.size()) return;
  auto& look = lastLook_[it->second.root];
  look.insert(look.end(), items.begin() + static_cast<std::ptrdiff_t>(from), items.end());
}

void UiMotion::end(std::vector<UiItem>& out) {
  // A group whose first object is gone leaves with the look it had last, unless that look is
  // still drawn this frame (the group came back under another first object): a copy fading over
  // it would only thicken it.
  for (auto& [root, look] : previousLook_) {
    if (seen_.count(root) && seen_.at(root).seen) continue;
    if (look.empty() || clockStands_ || stillDrawn(look, out)) continue;
    Vec2 centre = look.front().zoomCentre;
    leaving_.push_back({std::move(look), centre, now_});
  }
  previousLook_ = std::move(lastLook_);
  lastLook_.clear();
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (!it->second.seen) {
      it = seen_.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
  std::erase_if(leaving_, [&](const Leaving& l) {
    return now_ - l.leftAt >= kOutSeconds || now_ < l.leftAt;
  });
  for (const Leaving& l : leaving_) {
    float t = static_cast<float>((now_ - l.leftAt) / kOutSeconds);
    float alpha = 1 - easeOutCubic(t);
    for (UiItem item : l.items) {
      item.zoom *= 1 - 0.08f * t;
      item.zoomCentre = l.centre;
      item.color.a *= alpha;
      out.push_back(std::move(item));
    }
    moving_ = true;
  }
}

bool UiMotion::stillDrawn(const std::vector<UiItem>& look, const std::vector<UiItem>& drawn) {
  auto same = [](const UiItem& a, const UiItem& b) {
    return a.kind == b.kind && a.text == b.text && a.sprite == b.sprite && a.rect.x == b.rect.x &&
           a.rect.y == b.rect.y && a.rect.width == b.rect.width && a.rect.height == b.rect.height;
  };
  return std::all_of(look.begin(), look.end(), [&](const UiItem& item) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const UiItem& d) { return same(item, d); });
  });
}

float UiMotion::sceneFade() const {
  auto age = static_cast<float>(now_ - sceneShownAt_);
  if (age >= kFadeSeconds || age < 0) return 0;
  return 1 - easeOutCubic(age / static_cast<float>(kFadeSeconds));
}

}  // namespace varnok
