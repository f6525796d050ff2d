// CanvasScaler: a reference resolution the UI is authored for, matched by width or height, times the player's UI scale.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pel {

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  /// 0 matches the width, 1 the height, between blends them (in log space).
  float matchWidthOrHeight = 0.5f;
  /// The player's UI scale setting, shared by every canvas (1 = as authored).
  static inline float uiScale = 1.0f;

  /// Canvas pixels per canvas unit for a screen of the given size.
  float ScaleFactorFor(Vector2 screen) const;
  const char* TypeName() const override { return "CanvasScaler"; }
};

}  // namespace pel
