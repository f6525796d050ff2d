// The global random generator: xorshift128, fixed forever because saves store its state.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace pel {

class Random {
 public:
  /// The whole generator state; a fresh record holds four zeros.
  struct State {
    int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };

  static void InitState(int32_t seed);
  static State GetState() { return state_; }
  static void SetState(const State& s) { state_ = s; }
  /// Next raw 32-bit value; every draw goes through here.
  static uint32_t Next();
  /// Uniform int in [min, max); an empty range gives min.
  static int32_t Range(int32_t min, int32_t max);
  /// Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform float in [0, 1], both ends included.
  static float value();
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

 private:
  static State state_;
};

}  // namespace pel
