// The GLSL ES 3.00 sources of the programs a frame uses: lit meshes, their depth seen from the
// light, the backdrop, soft blob shadows, interface quads (plain, picture or text, with a tint)
// and the text mask of a screenshot.
// The lit mesh, depth and backdrop sources carry no #version line: `compose` puts it and the
// chosen defines in front.
#pragma once

#include <string>

namespace varnok::shaders {

extern const char* const kMeshVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kBackdropVertex;
extern const char* const kBackdropFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSparkFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kPlainFragment;
extern const char* const kPresentFragment;
extern const char* const kMaskFragment;

// "#version 300 es", then `defines` ("#define A 1\n..."), then the source.
std::string compose(const std::string& defines, const char* source);

}  // namespace varnok::shaders
