// RenderSettings: the scene's fog and ambient light.
#pragma once
#include "platform/core/math.h"

namespace pel {

enum class AmbientMode { Flat, Trilight };

/// Defaults are set at start-up and by every engine reset.
struct RenderSettings {
  static inline bool fog;
  static inline Color fogColor{0.75f, 0.85f, 0.92f, 1};
  /// Linear fog: none before the start distance, full at the end distance (from the camera).
  static inline float fogStartDistance;
  static inline float fogEndDistance;
  static inline AmbientMode ambientMode;
  /// Flat: the ambient colour everywhere. Trilight: the colour from the sky (faces looking up).
  static inline Color ambientLight{0.55f, 0.6f, 0.7f, 1};
  /// Trilight only: sideways faces and downward faces.
  static inline Color ambientEquatorColor{0.45f, 0.47f, 0.5f, 1};
  static inline Color ambientGroundColor{0.3f, 0.3f, 0.32f, 1};
  static inline float ambientIntensity;
};

}  // namespace pel
