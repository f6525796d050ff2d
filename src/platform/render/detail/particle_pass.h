// ParticlePass: draws the particle systems a camera sees as instanced camera-facing quads.
#pragma once
#include <cstddef>

#include "platform/anim/particle_draw_list.h"
#include "platform/render/detail/gl.h"
#include "platform/render/detail/gl_program.h"
#include "platform/render/frustum.h"

namespace pel {
class Camera;
}

namespace pel::detail {

/// Runs inside a camera's pass, after its meshes: depth tested against them, writing no depth.
/// Blended batches come far to near, additive ones after them.
class ParticlePass {
 public:
  ParticlePass() = default;
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  /// Draws into the bound target and viewport; makes its shader and buffers on first use.
  void Draw(const Camera& cam, const Matrix4x4& viewProj);
  /// Instanced draws of the last Draw.
  int drawCalls() const { return drawCalls_; }

 private:
  bool Init();

  GlProgram program_;
  GLuint vao_ = 0, quad_ = 0, instances_ = 0;
  size_t capacity_ = 0;
  bool tried_ = false;
  int drawCalls_ = 0;
  ParticleDrawList list_;
};

}  // namespace pel::detail
