// The triangles of what an object looks like: for a collider, exactly the shapes the physics
// builds from it; for the other mesh renderer shapes, the solid filling their box.
#pragma once

#include <cstdint>

#include "platform/gfx/MeshData.hpp"

namespace varnok {

class Collider;
class MeshRenderer;

// In the collider object's frame (position and rotation, not scale), centre and scale applied.
MeshData colliderMesh(const Collider& collider);

// What `renderer` draws, in its object's frame as above. Empty when there is nothing to draw
// (mesh `collider` on an object without one).
MeshData rendererMesh(const MeshRenderer& renderer);

// Changes whenever rendererMesh would give another mesh, so the mesh can be kept between frames.
uint64_t rendererMeshKey(const MeshRenderer& renderer);

}  // namespace varnok
