// Signatures of what decides a picture (FNV-1a over the bytes of the view and the items): two
// frames, or two kept still pictures, with the same signature look the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/SceneDrawList.hpp"

namespace varnok::signature {

inline constexpr uint64_t kSeed = 1469598103934665603ULL;

inline void mix(uint64_t& h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
}

inline void mixText(uint64_t& h, const std::string& text) {
  size_t n = text.size();
  mix(h, &n, sizeof n);
  mix(h, text.data(), n);
}

// The camera, its lens, the light and the backdrop.
inline void mixView(uint64_t& h, const SceneView& v) {
  mix(h, &v.eye, sizeof v.eye);
  mix(h, &v.rotation, sizeof v.rotation);
  const float lens[3] = {v.fov, v.near, v.far};
  mix(h, lens, sizeof lens);
  mix(h, &v.background, sizeof v.background);
  mix(h, &v.lightDirection, sizeof v.lightDirection);
  mix(h, &v.lightColor, sizeof v.lightColor);
  mix(h, &v.lightIntensity, sizeof v.lightIntensity);
  mix(h, &v.skyAmbient, sizeof v.skyAmbient);
  mix(h, &v.groundAmbient, sizeof v.groundAmbient);
  mix(h, &v.backdrop, sizeof v.backdrop);
}

// How one object looks: its mesh, where it stands and what it is made of (not which object it is).
inline void mixLook(uint64_t& h, const SceneItem& item) {
  mix(h, &item.meshKey, sizeof item.meshKey);
  mix(h, &item.position, sizeof item.position);
  mix(h, &item.rotation, sizeof item.rotation);
  mix(h, &item.color, sizeof item.color);
  mix(h, &item.edge, sizeof item.edge);
  mix(h, &item.rim, sizeof item.rim);
  mix(h, &item.surface, sizeof item.surface);
  mix(h, &item.material, sizeof item.material);
}

}  // namespace varnok::signature
