// Lighting is worked out in world axes; the light's direction comes normalised, pointing to it.
#include "platform/gfx/desktop/Shaders.hpp"

namespace varnok::shaders {

// Every surface is lit per fragment: the key light with its shadow, ambient light that blends
// from the ground's colour below to the sky's above, a highlight as the finish and the surface's
// texture say, light along the silhouette for targets, darker where an object meets what it
// stands on, and a faint haze far away. `SHADOW_TAPS` (0, 1 or 4) and `SHAPE_MARKS` (pits and
// padded edges) are defined before the source is compiled.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uPlacement;
uniform mat4 uShadowLookup;
uniform float uRepeats;
uniform float uWorldUv;  // 1: mapped in world axes, so the pieces of one floor line up
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#if SHADOW_TAPS > 0
out vec3 vShadow;
#endif
#if SHAPE_MARKS
out vec3 vLocal;
out vec3 vLocalNormal;
#endif
void main() {
  vec4 world = uPlacement * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uPlacement) * aNormal;
  // Box mapping in the object's frame: the texture stays on a moving object. The axis test
  // reads the object's own normal either way, which for floors is the world's.
  vec3 a = abs(aNormal);
  vec3 p = mix(aPosition, world.xyz, uWorldUv);
  vec2 uv = (a.x >= a.y && a.x >= a.z) ? p.zy : ((a.y >= a.z) ? p.xz : p.xy);
  vUv = uv * uRepeats;
#if SHADOW_TAPS > 0
  vShadow = (uShadowLookup * world).xyz;
#endif
#if SHAPE_MARKS
  vLocal = aPosition;
  vLocalNormal = aNormal;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
precision highp float;
precision mediump sampler2DArray;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#if SHADOW_TAPS > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowOn;  // 0 while the map holds nothing of this scene
#endif
#if SHAPE_MARKS
in vec3 vLocal;
in vec3 vLocalNormal;
uniform vec4 uEdge;       // colour; alpha 0 is none
uniform vec3 uBoxMin;     // the mesh's bounds in its frame
uniform vec3 uBoxMax;
uniform vec4 uPit;        // mouth centre and radius; radius 0 is none
uniform float uPitDepth;
#endif
uniform sampler2DArray uSurfaces;
uniform float uLayer;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uSpecular;
uniform float uShininess;
uniform float uMetal;
uniform float uRim;
uniform float uBaseY;
uniform float uGlow;  // a hit's flash, 0 to 1
uniform vec4 uHaze;
uniform float uHazeStart;
uniform float uHazeEnd;
out vec4 outColor;

float lightReaching(float facing) {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  if (uShadowOn < 0.5 || vShadow.x <= 0.0 || vShadow.y <= 0.0 || vShadow.x >= 1.0 || vShadow.y >= 1.0) return 1.0;
  vec3 p = vec3(vShadow.xy, vShadow.z - (0.0012 + 0.004 * (1.0 - facing)));
#if SHADOW_TAPS == 1
  return texture(uShadowMap, p);
#else
  float t = uShadowTexel * 1.25;
  return 0.25 * (texture(uShadowMap, p + vec3(-t, -0.4 * t, 0.0)) + texture(uShadowMap, p + vec3(t, 0.4 * t, 0.0)) +
                 texture(uShadowMap, p + vec3(-0.4 * t, t, 0.0)) + texture(uShadowMap, p + vec3(0.4 * t, -t, 0.0)));
#endif
#endif
}

#if SHAPE_MARKS
vec3 marked(vec3 albedo) {
  if (uEdge.a > 0.0 && vLocalNormal.y > 0.5) {
    vec2 inside = min(vLocal.xz - uBoxMin.xz, uBoxMax.xz - vLocal.xz);
    float band = 0.09 * min(uBoxMax.x - uBoxMin.x, uBoxMax.z - uBoxMin.z);
    albedo = mix(albedo, uEdge.rgb, (1.0 - smoothstep(band * 0.85, band, min(inside.x, inside.y))) * uEdge.a);
  }
  if (uPit.w > 0.0) {
    float r = length(vLocal.xz - uPit.xz);
    float below = uPit.y - vLocal.y;
    if (below > 0.01 && r < uPit.w * 1.4) albedo *= mix(0.45, 0.12, clamp(below / max(uPitDepth, 0.01), 0.0, 1.0));
    else if (vLocalNormal.y > 0.5) albedo = mix(albedo, vec3(0.96, 0.93, 0.82), 1.0 - smoothstep(0.05, 0.075, r - uPit.w));
  }
  return albedo;
}
#endif

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  vec3 v = normalize(toEye);
  if (dot(n, v) < 0.0) n = -n;  // both sides of thin or open shapes are lit
  vec4 tex = texture(uSurfaces, vec3(vUv, uLayer));
  vec3 albedo = uColor.rgb * (tex.r * 1.992);
#if SHAPE_MARKS
  albedo = marked(albedo);
#endif
  float facing = dot(n, uToLight);
  // A shadow keeps a little of the key light, as bounced light would: soft, never black.
  float light = facing > 0.0 ? facing * (0.3 + 0.7 * lightReaching(facing)) : 0.0;
  float contact = 0.62 + 0.38 * smoothstep(0.0, 0.3, vWorld.y - uBaseY);
  vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y) * contact;
  vec3 halfway = normalize(v + uToLight);
  float shine = pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular * (tex.g * 1.992) * min(light * 4.0, 1.0);
  vec3 shineColor = mix(uLightColor, uLightColor * uColor.rgb, uMetal);
  float edgeOn = 1.0 - max(dot(n, v), 0.0);
  vec3 c = albedo * (ambient + uLightColor * light * (1.0 - 0.5 * uMetal)) + shineColor * shine +
           vec3(uRim * edgeOn * edgeOn * edgeOn);
  c += (albedo * 0.8 + vec3(0.3, 0.25, 0.1)) * uGlow;
  float haze = smoothstep(uHazeStart, uHazeEnd, length(toEye)) * 0.6;
  outColor = vec4(mix(c, uHaze.rgb, haze), uColor.a);
}
)";

// Depth alone, seen from the light, for the shadow map.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
uniform mat4 uPlacement;
void main() {
  gl_Position = uLightViewProjection * (uPlacement * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(
precision mediump float;
void main() {}
)";

// What fills the view behind the scene, drawn only where nothing else was (at the far plane).
// The ray through each pixel gives its height above the horizon and its bearing.
const char* const kBackdropVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vScreen;
void main() {
  vScreen = aCorner;
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* const kBackdropFragment = R"(
precision highp float;
in vec2 vScreen;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToSun;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uAccent;
uniform int uStyle;  // 1 sky, 2 room, 3 stadium
out vec4 outColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
  vec3 dir = normalize(uForward + vScreen.x * uRight + vScreen.y * uUp);
  float up = dir.y;
  float bearing = atan(dir.x, -dir.z);
  vec3 c = mix(uHorizon.rgb, uTop.rgb, smoothstep(-0.05, 0.7, up));
  if (uStyle == 1) {
    c += uAccent.rgb * (pow(max(dot(dir, uToSun), 0.0), 48.0) * 0.8 + pow(max(dot(dir, uToSun), 0.0), 6.0) * 0.15);
    float puffs = sin(bearing * 7.0) * 0.5 + sin(bearing * 13.0 - up * 9.0) * 0.3 + 0.2;
    float cloud = smoothstep(0.35, 0.75, puffs) * smoothstep(0.04, 0.16, up) * (1.0 - smoothstep(0.28, 0.5, up));
    c = mix(c, vec3(1.0), cloud * 0.55);
  } else if (uStyle == 2) {
    float stripe = step(0.5, fract(bearing * 14.0));
    c = mix(c, uAccent.rgb, 0.16 * stripe);
    c *= 1.0 - 0.35 * smoothstep(0.35, 0.9, up);  // the ceiling's shade
    float rail = 1.0 - smoothstep(0.0, 0.012, abs(up - 0.22));
    c = mix(c, uAccent.rgb * 0.7, rail * 0.8);
  } else if (uStyle == 3) {
    float stands = smoothstep(-0.02, 0.0, up) * (1.0 - smoothstep(0.13, 0.15, up));
    float rows = 0.85 + 0.15 * step(0.5, fract(up * 90.0));
    float crowd = hash(floor(vec2(bearing * 260.0, up * 180.0)));
    vec3 seats = mix(uHorizon.rgb, uTop.rgb, 0.5) * rows;
    vec3 people = mix(seats, mix(vec3(0.85, 0.45, 0.4), vec3(0.9, 0.88, 0.8), crowd), step(0.7, crowd) * 0.15);
    c = mix(c, people, stands);
    for (int i = 0; i < 4; ++i) {
      float at = -1.2 + 0.8 * float(i);
      vec2 d = vec2((bearing - at) * 3.0, (up - 0.36) * 8.0);
      c += uAccent.rgb * exp(-dot(d, d) * 6.0) * 0.9;
    }
  }
  outColor = vec4(c, 1.0);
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

// A spark, a piece of debris or a puff of the ball's trail: a round soft dot facing the camera,
// drawn with the blob shadow's square.
const char* const kSparkFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
uniform vec4 uColor;
out vec4 outColor;
void main() {
  float d = length(vCorner);
  float a = uColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  outColor = vec4(uColor.rgb * (1.25 - 0.45 * d), a);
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

// The kept frame into the window, texel for pixel: a bare fetch.
const char* const kPresentFragment = R"(#version 300 es
precision highp float;
in vec2 vTex;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  outColor = texture(uTexture, vTex);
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

std::string compose(const std::string& defines, const char* source) {
  return "#version 300 es\n" + defines + source;
}

}  // namespace varnok::shaders
