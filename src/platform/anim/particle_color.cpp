// Evaluation and content registration of particle colours.
#include "platform/anim/particle_color.h"

#include <nlohmann/json.hpp>

#include "platform/content/registry.h"

namespace pel {

// Computes a colour from a normalised time and a random factor that the caller supplies, so equal
// inputs give equal colours. The registrations at the end expose the mode and its fields to
// content, with ReadColorShorthand accepting a bare colour.
Color ParticleColor::Evaluate(float t, float lerp) const {
  switch (mode) {
    case ParticleColorMode::Color: return color;
    case ParticleColorMode::TwoColors: return colorMin + (color - colorMin) * lerp;
    case ParticleColorMode::Gradient: return gradient.Evaluate(t);
    case ParticleColorMode::TwoGradients: {
      Color a = gradientMin.Evaluate(t), b = gradient.Evaluate(t);
      return a + (b - a) * lerp;
    }
    // The random factor stands in for time here, so a particle given the same factor throughout
    // keeps one colour whatever t is.
    case ParticleColorMode::RandomColor: return gradient.Evaluate(lerp);
  }
  return color;
}

namespace {
// A bare colour ("#RRGGBBAA" or [r, g, b, a]) is one colour.
bool ReadColorShorthand(ParticleColor& c, const nlohmann::json& j, ReadContext& ctx) {
  if (!j.is_string() && !j.is_array()) return ctx.Expected("a colour or an object (ParticleColor)");
  Color v;
  if (!detail::ReadVector4(j, v, ctx)) return false;
  // Replaces the whole value, which puts the mode back to Color; a failed read returns earlier and
  // leaves c untouched.
  c = ParticleColor(v);
  return true;
}
}  // namespace

}  // namespace pel

PEL_REGISTER_ENUM(pel::ParticleColorMode) {
  PEL_VALUE(Color);
  PEL_VALUE(TwoColors);
  PEL_VALUE(Gradient);
  PEL_VALUE(TwoGradients);
  PEL_VALUE(RandomColor);
}
PEL_REGISTER_RECORD(pel::ParticleColor) {
  PEL_SHORTHAND(pel::ReadColorShorthand);
  PEL_FIELD(mode);
  PEL_FIELD(color);
  PEL_FIELD(colorMin);
  PEL_FIELD(gradient);
  PEL_FIELD(gradientMin);
}
