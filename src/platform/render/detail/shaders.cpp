// The built-in shaders. Colours are authored in display (gamma) space; lighting and fog are
// done in (approximately) linear space with a gamma of 2 (square in, square root out: cheap on
// software renderers and an exact round trip), so a fully fogged pixel is exactly the fog colour
// and the sea melts into a sky of the same colour.
#include "platform/render/detail/shaders.h"

namespace pel::detail::shaders {

// Vertex inputs of every mesh program: the mesh's attributes and the instance's model matrix.
#define PEL_MESH_INPUTS                        \
  "#version 300 es\n"                          \
  "layout(location = 0) in vec3 a_position;\n" \
  "layout(location = 1) in vec3 a_normal;\n"   \
  "layout(location = 2) in vec4 a_color;\n"    \
  "layout(location = 3) in vec4 a_model0;\n"   \
  "layout(location = 4) in vec4 a_model1;\n"   \
  "layout(location = 5) in vec4 a_model2;\n"   \
  "layout(location = 6) in vec4 a_model3;\n"   \
  "mat4 Model() { return mat4(a_model0, a_model1, a_model2, a_model3); }\n"                          \
  /* The inverse transpose of a rotation-and-scale matrix, without inverting it per vertex. */    \
  "vec3 WorldNormal(mat4 m, vec3 n) {\n"                                                           \
  "  vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));\n" \
  "  return normalize(mat3(m) * (n / max(s2, vec3(1e-12))));\n"                                  \
  "}\n"

// PEL_MESH_INPUTS comes first because it carries the #version line, which must open the source.
// The shadow lookup point moves along the unit world normal by u_normalOffset times 0.3 to 1.3: a
// surface facing the light moves 0.3 offsets, one edge-on or turned away moves 1.3. Only the
// lookup shifts; v_world and gl_Position keep the true position.
const char* const kLitVertex = PEL_MESH_INPUTS R"(uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec3 u_shadowDir;
uniform float u_normalOffset;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_shadowPos;
void main() {
  mat4 model = Model();
  vec4 world = model * vec4(a_position, 1.0);
  vec3 n = WorldNormal(model, a_normal);
  v_world = world.xyz;
  v_normal = n;
  v_color = a_color;
  // Normal offset: look the shadow map up a little off the surface, more where the light grazes it.
  float grazing = 1.0 - clamp(dot(n, -u_shadowDir), 0.0, 1.0);
  v_shadowPos = u_lightViewProj * vec4(world.xyz + n * u_normalOffset * (0.3 + grazing), 1.0);
  gl_Position = u_viewProj * world;
}
)";

// u_albedo arrives linear, while vertex colour is squared here and the result square-rooted at the
// end: an unlit 0.5 over white becomes 0.25 and comes out as 0.5 again. Emission and fog must stay
// before that root. Points outside the shadow map count as lit, and the soft weights (4 centre, 2
// sides, 1 corners) sum to 16. With a shadow distance of 50 the fade starts at 40 and is half done
// at 45. Back faces flip their normal so both sides light correctly. The loop limit of 4 matches
// the light arrays, and a u_shadowLight of -1 matches no light.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec4 v_shadowPos;
uniform vec4 _Color;
uniform vec3 u_albedo;  // _Color.rgb, linear
uniform int u_vertexColor;
uniform int u_unlit;
uniform vec3 u_emission;
uniform vec3 u_cameraPos;
uniform int u_lightCount;
uniform vec3 u_lightDir[4];
uniform vec3 u_lightColor[4];
uniform int u_shadowLight;
uniform int u_receiveShadows;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform float u_shadowBias;
uniform float u_shadowStrength;
uniform float u_shadowSoft;
uniform float u_shadowDistance;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;


float Shadow(float eyeDistance) {
  vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float ref = p.z - u_shadowBias;
  float lit;
  if (u_shadowSoft > 0.5) {
    // 3 x 3 hardware-filtered 2 x 2 comparisons a texel apart with 1-2-1 weights: a tent filter
    // about four texels wide, so edges come out soft and without stair steps.
    lit = 0.0;
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) {
        float w = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
        lit += w * texture(u_shadowMap, vec3(p.xy + vec2(x, y) * u_shadowTexel, ref));
      }
    lit *= 1.0 / 16.0;
  } else {
    lit = texture(u_shadowMap, vec3(p.xy, ref));
  }
  // Fade out towards the end of the shadow distance instead of a hard border.
  float fade = clamp((eyeDistance - u_shadowDistance * 0.8) / (u_shadowDistance * 0.2), 0.0, 1.0);
  return mix(mix(1.0, lit, u_shadowStrength), 1.0, fade);
}

void main() {
  float alpha = _Color.a;
  vec3 albedo = u_albedo;
  if (u_vertexColor == 1) {
    albedo *= v_color.rgb * v_color.rgb;
    alpha *= v_color.a;
  }
  float eyeDistance = length(v_world - u_cameraPos);
  vec3 color = albedo;
  if (u_unlit == 0) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float up = n.y;
    vec3 ambient = up >= 0.0 ? mix(u_ambientEquator, u_ambientSky, up) : mix(u_ambientEquator, u_ambientGround, -up);
    vec3 direct = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
      if (i >= u_lightCount) break;
      float ndl = max(dot(n, -u_lightDir[i]), 0.0);
      float s = (i == u_shadowLight && u_receiveShadows == 1 && ndl > 0.0) ? Shadow(eyeDistance) : 1.0;
      direct += u_lightColor[i] * ndl * s;
    }
    color = albedo * (ambient + direct);
  }
  color += u_emission;
  if (u_fog == 1) {
    float keep = clamp((u_fogRange.y - eyeDistance) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
    color = mix(u_fogColor, color, keep);
  }
  o_color = vec4(sqrt(max(color, vec3(0.0))), alpha);
}
)";

// Applies the model matrix and then u_viewProj, in the same order as kLitVertex. Normals and
// colours are declared by the shared inputs but not read.
const char* const kDepthVertex = PEL_MESH_INPUTS R"(uniform mat4 u_viewProj;
void main() {
  gl_Position = u_viewProj * (Model() * vec4(a_position, 1.0));
}
)";

// The body is empty because the rasterizer supplies the depth. With no output declared, this
// program gives a colour attachment no defined value.
const char* const kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// mat3(u_view) turns the normal without any scale correction, which is right as long as the view
// matrix only rotates and moves. The view looks down negative z, so the sign is flipped to make
// depth grow in front of the camera.
const char* const kNormalsVertex = PEL_MESH_INPUTS R"(uniform mat4 u_viewProj;
uniform mat4 u_view;
out vec3 v_viewNormal;
out float v_viewDepth;
void main() {
  mat4 model = Model();
  vec4 world = model * vec4(a_position, 1.0);
  v_viewNormal = mat3(u_view) * WorldNormal(model, a_normal);
  v_viewDepth = -(u_view * world).z;
  gl_Position = u_viewProj * world;
}
)";

// Interpolation shortens normals, so they are normalized again before packing. A normal pointing
// at the camera, (0, 0, 1), is stored as (0.5, 0.5, 1), and a depth of 25 with u_far at 100 as
// 0.25. Depths beyond u_far clamp to 1.
const char* const kNormalsFragment = R"(#version 300 es
precision highp float;
in vec3 v_viewNormal;
in float v_viewDepth;
uniform float u_far;
out vec4 o_color;
void main() { o_color = vec4(normalize(v_viewNormal) * 0.5 + 0.5, clamp(v_viewDepth / u_far, 0.0, 1.0)); }
)";

// Needs no vertex buffer, just a draw of three vertices. Ids 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), hence corners (-1,-1), (3,-1) and (-1,3), a triangle that covers the whole screen. On
// screen p runs from 0 to 1, so uv spans u_uvRect.xy to xy + zw.
const char* const kFullScreenVertex = R"(#version 300 es
uniform vec4 u_uvRect;
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = u_uvRect.xy + p * u_uvRect.zw;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is copied along with the colour, and no gamma conversion happens here. The region read is
// chosen by u_uvRect in the vertex stage.
const char* const kCopyFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }
)";

// The sampler and float precision are highp because mediump could lose depth steps. The texture's
// compare mode must be off, since reading a depth texture through a plain sampler2D is otherwise
// undefined.
const char* const kDepthCopyFragment = R"(#version 300 es
precision highp float;
in vec2 uv;
uniform highp sampler2D u_depth;
out vec4 fragColor;
void main() { fragColor = vec4(texture(u_depth, uv).r, 0.0, 0.0, 1.0); }
)";

const char* const kImagePassPrefix = R"(#version 300 es
precision highp float;
precision highp sampler2D;
in vec2 uv;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _CameraDepthNormalsTexture;
uniform vec4 _MainTex_TexelSize;
out vec4 fragColor;
#line 1
)";

// There is no model or view matrix, so positions must already be in the space u_projection
// expects. Colours pass through unsquared, so UI stays in display space, unlike the lit meshes.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position, 1.0);
}
)";

// Mode 0 tints a texture, mode 1 uses red as coverage, and other values treat red as a distance
// field whose edge lies at 0.5. There w is half the field's change across a pixel plus the
// softness, so edges stay about a pixel wide at any scale. An outline width of 0.1 moves the outer
// edge to 0.4: at d = 0.45 with a small w, fill is 0 and outline is 1, giving the outline colour.
// Vertex alpha scales both, so text and outline fade together. The colour is not multiplied by
// alpha.
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_mode;
uniform float u_outlineWidth;
uniform vec4 u_outlineColor;
uniform float u_softness;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_mode == 0) {
    o_color = t * v_color;
  } else if (u_mode == 1) {
    o_color = vec4(v_color.rgb, v_color.a * t.r);
  } else {
    float d = t.r;
    float w = fwidth(d) * 0.5 + u_softness;
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - u_outlineWidth;
    float outline = u_outlineWidth > 0.0 ? smoothstep(edge - w, edge + w, d) : 0.0;
    vec3 rgb = mix(u_outlineColor.rgb, v_color.rgb, fill);
    float a = max(fill * v_color.a, outline * u_outlineColor.a * v_color.a);
    o_color = vec4(rgb, a);
  }
}
)";

#undef PEL_MESH_INPUTS

}  // namespace pel::detail::shaders
