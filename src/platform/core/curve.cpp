// Cubic Hermite evaluation between neighbouring keys.
#include "platform/core/curve.h"

#include <algorithm>

namespace pel {

Curve Curve::Constant(float t0, float t1, float v) { return Curve({{t0, v, 0, 0}, {t1, v, 0, 0}}); }
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // The slope serves as both tangents, which makes the Hermite segment a straight line: Linear(0,
  // 1, 2, 5) gives 2. Equal times give 0 instead of a division by zero.
  float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, s, s}, {t1, v1, s, s}});
}
Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two end checks above guarantee that it exists and has a
  // predecessor.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment. EaseInOut(0, 0, 1, 1)
  // at 0.25 leaves only h01, giving 0.15625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace pel
