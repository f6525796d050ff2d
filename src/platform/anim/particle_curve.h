// ParticleCurve: a particle value given as a constant, a random range, a curve or a range of two curves.
#pragma once
#include "platform/core/curve.h"

namespace pel {

enum class ParticleCurveMode { Constant, TwoConstants, Curve, TwoCurves };

/// Authored as 2 (a constant), [1, 3] (a random range), {"constant": 2}, {"mode": "TwoConstants", "min": 1, "max": 3},
/// {"mode": "Curve", "curve": [[0, 0], [1, 1]], "multiplier": 2} or two curves "curveMin"/"curveMax".
/// Curves run over normalised time (0..1: of the system's duration or of a particle's life).
struct ParticleCurve {
  ParticleCurveMode mode = ParticleCurveMode::Constant;
  float constant = 0;
  float min = 0, max = 0;
  Curve curve, curveMin;  ///< Curve mode reads `curve`; TwoCurves lerps curveMin..curve
  float multiplier = 1;   ///< scales the curves

  ParticleCurve() = default;
  ParticleCurve(float c) : constant(c) {}  // NOLINT: a constant reads naturally as a curve
  static ParticleCurve Range(float lo, float hi) {
    ParticleCurve c;
    c.mode = ParticleCurveMode::TwoConstants;
    c.min = lo;
    c.max = hi;
    return c;
  }
  static ParticleCurve FromCurve(Curve k, float scale = 1) {
    ParticleCurve c;
    c.mode = ParticleCurveMode::Curve;
    c.curve = std::move(k);
    c.multiplier = scale;
    return c;
  }

  /// Value at normalised time t with a random lerp factor in [0, 1] between the two bounds.
  float Evaluate(float t, float lerp) const;
  /// The largest value it can take (for bounds and capacity).
  float MaxValue() const;
};

}  // namespace pel
