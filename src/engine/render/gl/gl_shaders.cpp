#include "engine/render/gl/gl_shaders.h"

namespace engine::gl_shaders {

// Variants (GlMeshPrograms): LIT shades with the light, TEXTURE and VERTEX_COLOR multiply the
// colour, FOG passes the world position for distance fog, OUTLINE pushes the shell out along the
// normals in screen pixels, INSTANCED takes each copy's model and normal matrices from per-instance
// attributes, PRELIT (with VERTEX_COLOR) takes positions already placed (and inflated) and colours
// already tinted, lit and, untextured, given their emission and clamped; the screen's overlays draw
// through PRELIT too, their pixel positions mapped by the matrix. Software renderers set up every
// varying of every triangle, so a variant passes only what it reads.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
#ifndef PRELIT
layout(location = 1) in vec3 a_normal;
uniform float u_inflate;
#endif
#ifdef INSTANCED
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
layout(location = 8) in vec3 a_normal0;
layout(location = 9) in vec3 a_normal1;
layout(location = 10) in vec3 a_normal2;
#else
uniform mat4 u_modelViewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
#endif
#if defined(INSTANCED) || defined(OUTLINE)
uniform mat4 u_viewProjection;
#endif
#ifdef LIT
out vec3 v_normal;
#endif
#ifdef TEXTURE
layout(location = 2) in vec2 a_uv;
out vec2 v_uv;
#endif
#ifdef VERTEX_COLOR
layout(location = 3) in vec4 a_color;
out vec4 v_color;
#endif
#ifdef FOG
out vec3 v_world;
#endif
#ifdef OUTLINE
uniform float u_outlineWidth;
uniform vec2 u_viewportSize;
#endif
void main() {
#ifdef PRELIT
  vec4 local = vec4(a_position, 1.0);
#else
  vec4 local = vec4(a_position + a_normal * u_inflate, 1.0);
#endif
#ifdef INSTANCED
  vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * local;
  vec4 clip = u_viewProjection * world;
  mat3 normalMatrix = mat3(a_normal0, a_normal1, a_normal2);
#else
  vec4 clip = u_modelViewProjection * local;
  mat3 normalMatrix = u_normalMatrix;
#endif
#if defined(LIT) || defined(OUTLINE)
  vec3 normal = normalize(normalMatrix * a_normal);
#endif
#ifdef OUTLINE
  vec2 dir = (u_viewProjection * vec4(normal, 0.0)).xy;
  float len = length(dir);
  if (len > 1e-6) clip.xy += dir / len * (u_outlineWidth * 2.0 / u_viewportSize) * clip.w;
#endif
  gl_Position = clip;
#ifdef LIT
  v_normal = normal;
#endif
#ifdef TEXTURE
  v_uv = a_uv;
#endif
#ifdef VERTEX_COLOR
  v_color = a_color;
#endif
#ifdef FOG
#ifdef INSTANCED
  v_world = world.xyz;
#else
  v_world = (u_model * local).xyz;
#endif
#endif
}
)";

const char* const kMeshFragment = R"(
uniform vec4 u_color;
uniform vec3 u_emission;
#ifdef LIT
in vec3 v_normal;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
#endif
#ifdef TEXTURE
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
#ifdef VERTEX_COLOR
in vec4 v_color;
#endif
#ifdef FOG
in vec3 v_world;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform vec3 u_cameraPosition;
#endif
out vec4 fragColor;
void main() {
#ifdef PRELIT
  vec4 base = v_color;
#else
  vec4 base = u_color;
#ifdef VERTEX_COLOR
  base *= v_color;
#endif
#endif
#ifdef TEXTURE
  base *= texture(u_texture, v_uv);
#endif
#if defined(LIT)
  // Half-Lambert wrap, squared: soft shading that never goes flat black.
  float wrap = max(0.0, dot(normalize(v_normal), -u_lightDirection) * 0.5 + 0.5);
  vec3 rgb = base.rgb * (u_ambient + u_lightColor * (wrap * wrap)) + u_emission;
#elif defined(PRELIT) && !defined(TEXTURE)
  vec3 rgb = base.rgb;
#else
  vec3 rgb = base.rgb + u_emission;
#endif
#ifdef FOG
  float f = clamp((distance(v_world, u_cameraPosition) - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 1e-3), 0.0, 1.0);
  rgb = mix(rgb, u_fogColor, f);
#endif
#if defined(PRELIT) && !defined(TEXTURE) && !defined(FOG)
  fragColor = base;
#else
  fragColor = vec4(min(rgb, vec3(1.0)), base.a);
#endif
}
)";

// The full-screen darkening towards the corners, over the 3D picture and under the overlays.
const char* const kVignetteVertex = R"(
layout(location = 0) in vec2 a_position;
uniform vec2 u_screenSize;
void main() {
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kVignetteFragment = R"(
uniform float u_vignette;
uniform vec2 u_screenSize;
out vec4 fragColor;
void main() {
  vec2 p = gl_FragCoord.xy / u_screenSize * 2.0 - 1.0;
  fragColor = vec4(0.0, 0.0, 0.0, clamp((dot(p, p) - 0.5) * 0.5, 0.0, 1.0) * u_vignette);
}
)";

}  // namespace engine::gl_shaders
