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
  /// The smallest canvas, in canvas units, that the screens on it are laid out for: the interface
  /// grows with the player's UI scale only as far as the canvas keeps this size, and shrinks on a
  /// screen too narrow or too low for it. Zero: no limit.
  Vector2 minimalCanvasSize{0, 0};
  /// The player's UI scale setting, shared by every canvas (1 = as authored).
  static inline float uiScale = 1.0f;

  /// The UI scale this canvas uses on a screen: `uiScale`, lowered where it would make the canvas
  /// smaller than `minimalCanvasSize`.
  float EffectiveUiScaleFor(Vector2 screen) const;

  /// Canvas pixels per canvas unit for a screen of the given size.
  float ScaleFactorFor(Vector2 screen) const;
  const char* TypeName() const override { return "CanvasScaler"; }
};

}  // namespace pel
