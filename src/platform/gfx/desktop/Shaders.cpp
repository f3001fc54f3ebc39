// Lighting is worked out in world axes: one directional light, ambient light that is a little
// brighter from above, a highlight for glossy and metal finishes, and a faint haze far away.
#include "platform/gfx/desktop/Shaders.hpp"

namespace varnok::shaders {

// Matte surfaces (floors, walls: most of the screen) are lit at their vertices, so a fragment
// costs only the colour's interpolation on a software rasteriser; glossy and metal ones, which
// are small (balls, rims, cans), get their highlight worked out for every fragment.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uPlacement;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform float uHazeStart;
uniform float uHazeEnd;
uniform float uMetal;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLit;
out float vHaze;
void main() {
  vec4 world = uPlacement * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(uPlacement) * aNormal);
  vec3 toEye = uEye - world.xyz;
  if (dot(n, toEye) < 0.0) n = -n;  // both sides of thin or open shapes are lit
  float diffuse = max(dot(n, -normalize(uLightDirection)), 0.0);
  vec3 ambient = uAmbient.rgb * (0.8 + 0.3 * n.y);
  vLit = uColor.rgb * (ambient + uLightColor.rgb * diffuse * (1.0 - 0.5 * uMetal));
  vHaze = smoothstep(uHazeStart, uHazeEnd, length(toEye)) * 0.6;
  vWorld = world.xyz;
  vNormal = n;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMatteFragment = R"(#version 300 es
precision highp float;
in vec3 vLit;
in float vHaze;
uniform vec4 uColor;
uniform vec4 uHaze;
out vec4 outColor;
void main() {
  outColor = vec4(mix(vLit, uHaze.rgb, vHaze), uColor.a);
}
)";

const char* const kShinyFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLit;
in float vHaze;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uHaze;
uniform float uSpecular;
uniform float uMetal;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 halfway = normalize(normalize(uEye - vWorld) - normalize(uLightDirection));
  // The highlight's falloff: the cosine to the 32nd power, by squaring.
  float h = max(dot(n, halfway), 0.0);
  h *= h; h *= h; h *= h; h *= h; h *= h;
  vec3 shine = mix(uLightColor.rgb, uLightColor.rgb * uColor.rgb, uMetal) * h * uSpecular;
  outColor = vec4(mix(vLit + shine, uHaze.rgb, vHaze), uColor.a);
}
)";

const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform vec3 uAxisA;
uniform vec3 uAxisB;
out vec2 vCorner;
void main() {
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(uCentre + uAxisA * aCorner.x + uAxisB * aCorner.y, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
uniform float uStrength;
out vec4 outColor;
void main() {
  float d = length(vCorner);
  float a = uStrength * (1.0 - smoothstep(0.15, 1.0, d));
  outColor = vec4(0.0, 0.0, 0.0, a);
}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uProjection;
uniform vec4 uRect;
uniform vec4 uTexRect;
out vec2 vTex;
void main() {
  vTex = uTexRect.xy + aCorner * uTexRect.zw;
  gl_Position = uProjection * vec4(uRect.xy + aCorner * uRect.zw, 0.0, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vTex;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 outColor;
void main() {
  outColor = texture(uTexture, vTex) * uTint;
}
)";

// Plain rectangles skip the texture altogether: on a software rasteriser a sample costs more
// than the rest of the quad.
const char* const kPlainFragment = R"(#version 300 es
precision highp float;
uniform vec4 uTint;
out vec4 outColor;
void main() {
  outColor = uTint;
}
)";

// The text mask of a screenshot: each text's letters, where they are all but fully covered, in
// the one colour that names the text; the rest of the quad is left alone. The letters are the
// texture's white; the dark rim round light texts is not part of them, so the letters alone are
// measured against what lies behind them.
const char* const kMaskFragment = R"(#version 300 es
precision highp float;
in vec2 vTex;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 outColor;
void main() {
  vec4 texel = texture(uTexture, vTex);
  if (texel.a < 0.9 || min(texel.r, min(texel.g, texel.b)) < 0.9) discard;
  outColor = uTint;
}
)";

}  // namespace varnok::shaders
