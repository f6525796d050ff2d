// ParticleRandom: a particle system's own random sequence, so effects never disturb the global one.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace pel {

/// xorshift128 seeded from one word (splitmix to spread it); every system owns one, so playing,
/// simulating or emitting particles leaves pel::Random (saves and island generation) untouched.
class ParticleRandom {
 public:
  ParticleRandom() { Seed(0); }
  explicit ParticleRandom(uint32_t seed) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t Next() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
  }
  /// Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float a, float b) { return a + (b - a) * Value(); }
  Vector3 OnUnitSphere();
  Vector3 InsideUnitSphere();
  /// Uniform in the unit disc (x, y).
  Vector2 InsideUnitCircle();

 private:
  uint32_t s_[4];
};

}  // namespace pel
