// xorshift128 over four 32-bit words; the seeding and stepping must never change.
#include "platform/core/random.h"

#include <cmath>

#include "platform/core/engine.h"

namespace pel {

// A single shared state feeds every draw, so each call to Next shifts all later results, and
// adding or dropping a draw changes the sequence. InitState or SetState has to supply a state
// first, because four zeros only ever produce zeros.
Random::State Random::state_{};

void Random::InitState(int32_t seed) {
  uint32_t s0 = static_cast<uint32_t>(seed);
  // Unsigned arithmetic wraps by definition. The added 1 keeps the state from being all zero: seed
  // 0 gives s1 = 1.
  uint32_t s1 = s0 * 1812433253u + 1u;
  uint32_t s2 = s1 * 1812433253u + 1u;
  uint32_t s3 = s2 * 1812433253u + 1u;
  state_ = {static_cast<int32_t>(s0), static_cast<int32_t>(s1), static_cast<int32_t>(s2), static_cast<int32_t>(s3)};
}

uint32_t Random::Next() {
  uint32_t s0 = static_cast<uint32_t>(state_.s0);
  uint32_t s3 = static_cast<uint32_t>(state_.s3);
  uint32_t t = s0 ^ (s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
  state_.s3 = static_cast<int32_t>(s3);
  return s3;
}

int32_t Random::Range(int32_t min, int32_t max) {
  // An empty range returns without drawing, so the state does not advance.
  if (max <= min) return min;
  // The 64-bit span holds even the full int range, where a 32-bit difference would overflow.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(Next() % span));
}

// The 23 bits kept convert to float exactly, so the largest, 8388607, gives exactly 1.
float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
  float a = value() * 2.0f * kPi;
  // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = value() * 2.0f * kPi;
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
  return Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

PEL_RESET_HOOK(random) { Random::InitState(0); }

}  // namespace pel
