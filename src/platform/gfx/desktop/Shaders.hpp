// The GLSL ES 3.00 sources of the programs a frame uses: matte and shiny meshes, soft shadows
// and interface quads (plain, picture or text, with a tint), and the text mask of a screenshot.
#pragma once

namespace varnok::shaders {

extern const char* const kMeshVertex;
extern const char* const kMatteFragment;
extern const char* const kShinyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kPlainFragment;
extern const char* const kMaskFragment;

}  // namespace varnok::shaders
