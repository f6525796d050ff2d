// Evaluation and content registration of particle curves.
#include "platform/anim/particle_curve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/registry.h"

namespace pel {

// Turns a particle setting into a number for a given time and random factor, and reports the
// largest value for the same setting. Evaluate and MaxValue each switch on the mode, so a new mode
// needs a case in both, or it falls back to the constant. Content fills the fields by name or
// through ReadCurveShorthand.
float ParticleCurve::Evaluate(float t, float lerp) const {
  switch (mode) {
    case ParticleCurveMode::Constant: return constant;
    // For the range 1 to 3, a factor of 0.25 gives 1.5.
    case ParticleCurveMode::TwoConstants: return min + (max - min) * lerp;
    case ParticleCurveMode::Curve: return curve.Evaluate(t) * multiplier;
    case ParticleCurveMode::TwoCurves: {
      float a = curveMin.Evaluate(t), b = curve.Evaluate(t);
      return (a + (b - a) * lerp) * multiplier;
    }
  }
  return constant;
}

float ParticleCurve::MaxValue() const {
  auto keysMax = [](const Curve& c) {
    // Starting from the first key instead of 0 keeps negative curves right: keys -3 and -1 give
    // -1.
    float m = c.keys.empty() ? 0.0f : c.keys[0].value;
    for (const Keyframe& k : c.keys) m = std::max(m, k.value);
    return m;
  };
  switch (mode) {
    case ParticleCurveMode::Constant: return constant;
    // Taking the larger bound also covers a range written backwards, such as [3, 1].
    case ParticleCurveMode::TwoConstants: return std::max(min, max);
    case ParticleCurveMode::Curve: return keysMax(curve) * multiplier;
    case ParticleCurveMode::TwoCurves: return std::max(keysMax(curve), keysMax(curveMin)) * multiplier;
  }
  return constant;
}

namespace {
// 2 is a constant, [1, 3] a random range.
bool ReadCurveShorthand(ParticleCurve& c, const nlohmann::json& j, ReadContext& ctx) {
  if (j.is_number()) {
    float v = 0;
    if (!detail::ReadFloat32(j, v, ctx)) return false;  // beyond a float is an error, not infinity
    c = ParticleCurve(v);
    return true;
  }
  // An array of another length, such as [1, 2, 3], falls through to the error at the end.
  if (j.is_array() && j.size() == 2) {
    float range[2];
    if (!detail::ReadFloats(j, range, 2, ctx, "[min, max]")) return false;
    c = ParticleCurve::Range(range[0], range[1]);
    return true;
  }
  return ctx.Expected("a number, [min, max] or an object (ParticleCurve)");
}
}  // namespace

}  // namespace pel

PEL_REGISTER_ENUM(pel::ParticleCurveMode) {
  PEL_VALUE(Constant);
  PEL_VALUE(TwoConstants);
  PEL_VALUE(Curve);
  PEL_VALUE(TwoCurves);
}
PEL_REGISTER_RECORD(pel::ParticleCurve) {
  PEL_SHORTHAND(pel::ReadCurveShorthand);
  PEL_FIELD(mode);
  PEL_FIELD(constant);
  PEL_FIELD(min);
  PEL_FIELD(max);
  PEL_FIELD(curve);
  PEL_FIELD(curveMin);
  PEL_FIELD(multiplier);
}
