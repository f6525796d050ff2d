// ParticleColor: a particle colour given as one colour, a random pick between two, a gradient or two gradients.
#pragma once
#include "platform/anim/particle_gradient.h"

namespace pel {

enum class ParticleColorMode { Color, TwoColors, Gradient, TwoGradients, RandomColor };

/// Authored as "#FFFFFFFF" (one colour), {"color": "#FFFFFFFF"}, {"mode": "TwoColors", "colorMin": .., "color": ..},
/// {"mode": "Gradient", "gradient": {...}}, two gradients ("gradientMin"/"gradient"), or
/// "RandomColor" (a random point of `gradient` per particle).
struct ParticleColor {
  ParticleColorMode mode = ParticleColorMode::Color;
  Color color{1, 1, 1, 1};
  Color colorMin{1, 1, 1, 1};
  ParticleGradient gradient, gradientMin;

  ParticleColor() = default;
  ParticleColor(const Color& c) : color(c) {}  // NOLINT: a colour reads naturally as a particle colour
  static ParticleColor FromGradient(ParticleGradient g) {
    ParticleColor c;
    c.mode = ParticleColorMode::Gradient;
    c.gradient = std::move(g);
    return c;
  }

  /// Colour at normalised time t with a random factor in [0, 1].
  Color Evaluate(float t, float lerp) const;
};

}  // namespace pel
