// Authored curve: Hermite keys with tangents, clamped outside the key range.
#pragma once
#include <vector>

namespace pel {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

class Curve {
 public:
  std::vector<Keyframe> keys;  ///< sorted by time

  Curve() = default;
  explicit Curve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  static Curve Constant(float t0, float t1, float value);
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve EaseInOut(float t0, float v0, float t1, float v1);
  /// Empty curve gives 0; outside the keys the end values hold.
  float Evaluate(float t) const;
  bool operator==(const Curve&) const = default;
};

}  // namespace pel
