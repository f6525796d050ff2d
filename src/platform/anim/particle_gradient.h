// ParticleGradient: colour keys and alpha keys over normalised time, blended linearly or stepped.
#pragma once
#include <vector>

#include "platform/core/math.h"

namespace pel {

struct ParticleColorKey {
  float time = 0;  ///< 0..1
  Color color{1, 1, 1, 1};  ///< rgb used; alpha comes from the alpha keys
};
struct ParticleAlphaKey {
  float time = 0;
  float alpha = 1;
};
enum class ParticleGradientMode { Blend, Fixed };

/// Authored as {"colorKeys": [{"time": 0, "color": "#FFFFFF"}, ...], "alphaKeys": [{"time": 1, "alpha": 0}]}.
/// No colour keys read as white, no alpha keys as opaque; outside the keys the end keys hold.
struct ParticleGradient {
  std::vector<ParticleColorKey> colorKeys;  ///< sorted by time
  std::vector<ParticleAlphaKey> alphaKeys;  ///< sorted by time
  ParticleGradientMode mode = ParticleGradientMode::Blend;

  Color Evaluate(float t) const;
};

}  // namespace pel
