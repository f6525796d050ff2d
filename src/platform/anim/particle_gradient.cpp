// Gradient evaluation and its content registration.
#include "platform/anim/particle_gradient.h"

#include "platform/content/registry.h"

namespace pel {
namespace {

/// Index of the last key at or before t (keys sorted), -1 before the first.
template <class K>
int KeyBefore(const std::vector<K>& keys, float t) {
  int i = -1;
  while (i + 1 < static_cast<int>(keys.size()) && keys[static_cast<size_t>(i + 1)].time <= t) ++i;
  return i;
}

template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, bool fixed, V none, Get get) {
  if (keys.empty()) return none;
  int i = KeyBefore(keys, t);
  if (i < 0) return get(keys.front());
  if (i + 1 >= static_cast<int>(keys.size())) return get(keys.back());
  const K& a = keys[static_cast<size_t>(i)];
  const K& b = keys[static_cast<size_t>(i + 1)];
  if (fixed) return get(b);  // a fixed gradient shows each key's value up to its time
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  return get(a) + (get(b) - get(a)) * f;
}

}  // namespace

Color ParticleGradient::Evaluate(float t) const {
  bool fixed = mode == ParticleGradientMode::Fixed;
  Vector3 rgb = Sample(colorKeys, t, fixed, Vector3(1), [](const ParticleColorKey& k) { return Vector3(k.color); });
  float a = Sample(alphaKeys, t, fixed, 1.0f, [](const ParticleAlphaKey& k) { return k.alpha; });
  return Color(rgb, a);
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::ParticleGradientMode) {
  PEL_VALUE(Blend);
  PEL_VALUE(Fixed);
}
PEL_REGISTER_RECORD(pel::ParticleColorKey) {
  PEL_FIELD(time);
  PEL_FIELD(color);
}
PEL_REGISTER_RECORD(pel::ParticleAlphaKey) {
  PEL_FIELD(time);
  PEL_FIELD(alpha);
}
PEL_REGISTER_RECORD(pel::ParticleGradient) {
  PEL_FIELD(colorKeys);
  PEL_FIELD(alphaKeys);
  PEL_FIELD(mode);
}
