// Soft round shadows under loose objects (balls, cans, crates), so that a ball in flight shows
// how high it is: each one lies on the nearest surface straight below, fainter as it rises.
#pragma once

#include <functional>
#include <vector>

#include "platform/gfx/MeshData.hpp"
#include "platform/gfx/SceneDrawList.hpp"

namespace varnok {

struct BlobShadow {
  Vec3 position;  // on the surface below
  Vec3 normal;    // of that surface, facing up
  float radius = 0;
  float strength = 0;   // 0 to 1: how dark its middle is
  float height = 0;     // of the object's underside above the surface
  uint64_t serial = 0;  // the casting renderer's
};

// The mesh drawn for an item (in its object's frame) and its bounds, kept with it.
struct ShadowMesh {
  const MeshData* mesh = nullptr;
  Bounds bounds;
};

// How far above the surface a shadow fades out entirely, in metres.
constexpr float kShadowFadeHeight = 8;

// `meshOf` gives the mesh drawn for an item, with no mesh for an item that draws nothing.
std::vector<BlobShadow> blobShadows(const SceneDrawList& scene,
                                    const std::function<ShadowMesh(const SceneItem&)>& meshOf);

}  // namespace varnok
