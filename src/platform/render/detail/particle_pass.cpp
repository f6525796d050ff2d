// The particle quads' shader, buffers and draws.
#include "platform/render/detail/particle_pass.h"

#include <algorithm>

#include "platform/anim/particle_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace pel::detail {
namespace {

// Draws particles as instanced quads that the vertex shader spins and then spreads along the
// camera's right and up axes. Init makes the program, the corner buffer and the vertex array once,
// on the first Draw that finds a particle system. Draw then has the ParticleDrawList gather what
// the camera sees, uploads all instances into one buffer and issues one instanced strip per batch.
// The batches are drawn in the list's order, which blending depends on.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_center;  // xyz, side
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_rotation;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_cameraPos;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
  float c = cos(a_rotation), s = sin(a_rotation);
  vec2 q = vec2(c * a_corner.x - s * a_corner.y, s * a_corner.x + c * a_corner.y) * a_center.w;
  vec3 world = a_center.xyz + u_right * q.x + u_up * q.y;
  v_uv = a_corner * 2.0;
  v_color = a_color;
  v_distance = length(world - u_cameraPos);
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// v_uv runs from -1 to 1, so its length is 1 on the circle that touches the quad's sides. With
// softness 0.5 the fade runs from 0.5 to 1 and halves alpha at 0.75; the floor of 0.001 keeps the
// two smoothstep edges apart. For fog from 10 to 50, a particle at 30 keeps half its light.
// Squaring and the square root stand in for the conversion to linear light and back. Additive
// particles fade to black, because adding the fog colour would brighten the fog.
const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform vec4 _Color;
uniform float u_round;
uniform float u_softness;
uniform int u_additive;
uniform int u_fog;
uniform vec3 u_fogColor;  // linear
uniform vec2 u_fogRange;
out vec4 o_color;
void main() {
  vec4 c = v_color * _Color;
  if (u_round > 0.5) c.a *= 1.0 - smoothstep(1.0 - max(u_softness, 0.001), 1.0, length(v_uv));
  if (c.a <= 0.0) discard;
  if (u_fog == 1) {
    // As the meshes fog (in linear light): far particles melt into the fog; added light fades out.
    float keep = clamp((u_fogRange.y - v_distance) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
    vec3 lin = c.rgb * c.rgb;
    c.rgb = sqrt(u_additive == 1 ? lin * keep : mix(u_fogColor, lin, keep));
  }
  o_color = c;
}
)";

static_assert(sizeof(ParticleInstance) == 9 * sizeof(float) && offsetof(ParticleInstance, size) == 12,
              "the quad attributes read centre and side as one vec4");

// With a buffer bound, glVertexAttribPointer takes a byte offset in the form of a pointer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

ParticlePass::~ParticlePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quad_) glDeleteBuffers(1, &quad_);
  if (instances_) glDeleteBuffers(1, &instances_);
}

bool ParticlePass::Init() {
  // Set before building, so a shader that fails is neither rebuilt nor logged again on later
  // frames.
  tried_ = true;
  if (!program_.Build("particles", kVertex, kFragment)) return false;
  // Strip order: lower left, lower right, upper left, upper right. The quad is one unit wide, so
  // multiplying by the instance's size gives the side length.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &quad_);
  glGenBuffers(1, &instances_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  // Attributes 1 to 3 advance once per instance, while the corner advances per vertex. Their
  // pointers are set in Draw, since they differ for each batch.
  glVertexAttribDivisor(1, 1);
  glVertexAttribDivisor(2, 1);
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);
  return true;
}

void ParticlePass::Draw(const Camera& cam, const Matrix4x4& viewProj) {
  // Reset ahead of the early returns, so a view without particles reports 0 rather than an older
  // count.
  drawCalls_ = 0;
  if (ParticleSystem::allSystems().empty()) return;
  if (!tried_ && !Init()) Log::Error("[render] particles are not drawn: their shader does not build");
  if (!program_.valid()) return;

  ParticleDrawList::Options o;
  o.cull = Frustum::FromMatrix(viewProj);
  o.layers = cam.cullingMask;
  o.eye = cam.transform()->position();
  o.viewForward = cam.transform()->forward();
  list_.Build(o);
  if (list_.batches.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  size_t bytes = list_.instances.size() * sizeof(ParticleInstance);
  // At least doubles, so a slowly rising count does not change the size each frame: at 36 bytes
  // each, going from 100 to 101 particles takes 3600 bytes to 7200.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Fresh storage each frame so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list_.instances.data());

  // Culling is the one state put back as it was found; blending ends off and depth writes end on,
  // however they were before.
  GLboolean cull = glIsEnabled(GL_CULL_FACE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles that wrote depth would hide those drawn later behind them instead of blending with
  // them.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  program_.Use();
  program_.Set("u_viewProj", viewProj);
  program_.Set("u_right", cam.transform()->right());
  program_.Set("u_up", cam.transform()->up());
  program_.Set("u_cameraPos", cam.transform()->position());
  // Negative channels are cut off first, as squaring would turn -0.5 into 0.25. The square matches
  // the shader's own step to linear light.
  Vector3 fog = glm::max(Vector3(RenderSettings::fogColor), Vector3(0.0f));
  program_.Set("u_fog", RenderSettings::fog ? 1 : 0);
  program_.Set("u_fogColor", fog * fog);
  program_.Set("u_fogRange", Vector2(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance));
  glBindVertexArray(vao_);
  const GLsizei stride = sizeof(ParticleInstance);
  for (const ParticleBatch& b : list_.batches) {
    // Additive batches leave the target's alpha alone. Blended ones build up coverage: 0.5 over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (b.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Set("u_additive", b.additive ? 1 : 0);
    const Material* m = b.material;
    program_.Set("_Color", m ? m->color : Color(1, 1, 1, 1));
    // A batch with no material, or one lacking these properties, is drawn as round with softness
    // 0.5.
    program_.Set("u_round", m && m->HasFloat("_Round") ? m->GetFloat("_Round") : 1.0f);
    program_.Set("u_softness", m && m->HasFloat("_Softness") ? m->GetFloat("_Softness") : 0.5f);
    // OpenGL ES 3.0 has no draw call with a first instance, so the pointers are moved instead: a
    // batch starting at instance 10 reads from byte 360. They refer to the instance buffer bound
    // above.
    size_t base = static_cast<size_t>(b.firstInstance) * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(ParticleInstance, position)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(ParticleInstance, color)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(ParticleInstance, rotation)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.instanceCount));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace pel::detail
