// The GLSL ES 3.00 sources of the three programs a frame uses: lit meshes, soft shadows and
// interface quads (plain, picture or text, with a tint).
#pragma once

namespace varnok::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace varnok::shaders
