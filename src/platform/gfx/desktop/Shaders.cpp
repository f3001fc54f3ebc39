// Lighting is worked out in world axes: one directional light, ambient light that is a little
// brighter from above, a highlight for glossy and metal finishes, and a faint haze far away.
#include "platform/gfx/desktop/Shaders.hpp"

namespace varnok::shaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uPlacement;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uPlacement * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uPlacement) * aNormal;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform vec4 uHaze;
uniform float uHazeStart;
uniform float uHazeEnd;
uniform float uSpecular;
uniform float uShininess;
uniform float uMetal;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uEye - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;  // both sides of thin or open shapes are lit
  vec3 toLight = -normalize(uLightDirection);
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 ambient = uAmbient.rgb * (0.8 + 0.3 * n.y);
  vec3 base = uColor.rgb * (ambient + uLightColor.rgb * diffuse * (1.0 - 0.5 * uMetal));
  float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), uShininess) * uSpecular;
  vec3 shine = mix(uLightColor.rgb, uLightColor.rgb * uColor.rgb, uMetal) * highlight;
  float haze = smoothstep(uHazeStart, uHazeEnd, length(uEye - vWorld)) * 0.6;
  outColor = vec4(mix(base + shine, uHaze.rgb, haze), uColor.a);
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
precision mediump float;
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
precision mediump float;
in vec2 vTex;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec4 uTint;
out vec4 outColor;
void main() {
  vec4 c = uTextured == 1 ? texture(uTexture, vTex) : vec4(1.0);
  outColor = c * uTint;
}
)";

}  // namespace varnok::shaders
