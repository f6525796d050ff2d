// Frustum: the six planes of a view-projection, for culling boxes.
#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/render/bounds.h"

namespace pel {

struct Frustum {
  std::array<Vector4, 6> planes;  ///< xyz = inward normal, w = offset

  /// Planes of a GL clip-space matrix (clip = m * world).
  static Frustum FromMatrix(const Matrix4x4& m) {
    Frustum f;
    Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    return f;
  }
  enum class Side { Outside, Crossing, Inside };
  /// Inside when the box lies wholly inside every plane, Outside when wholly outside one.
  Side Classify(const Bounds& b) const {
    Side side = Side::Inside;
    for (const Vector4& p : planes) {
      Vector3 n(p);
      float r = glm::dot(b.extents, glm::abs(n));
      float d = glm::dot(n, b.center) + p.w;
      if (d + r < 0) return Side::Outside;
      if (d - r < 0) side = Side::Crossing;
    }
    return side;
  }
  /// False only when the box lies wholly outside one plane.
  bool Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
      Vector3 n(p);
      float r = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
  }
};

}  // namespace pel
