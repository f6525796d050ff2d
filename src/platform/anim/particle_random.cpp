// Seeding and shape samples of the particle systems' own random sequence.
#include "platform/anim/particle_random.h"

#include <algorithm>
#include <cmath>

namespace pel {

void ParticleRandom::Seed(uint32_t seed) {
  // splitmix64: neighbouring seeds give unrelated sequences, and the state is never all zero.
  uint64_t x = seed;
  for (uint32_t& s : s_) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    s = static_cast<uint32_t>(z ^ (z >> 31));
  }
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

Vector3 ParticleRandom::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Value() * 2.0f * kPi;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 ParticleRandom::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vector2 ParticleRandom::InsideUnitCircle() {
  float a = Value() * 2.0f * kPi;
  float r = std::sqrt(Value());
  return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace pel
