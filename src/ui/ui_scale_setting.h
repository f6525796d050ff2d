// UIScaleSetting: the player's UI scale (75 % to 150 %), kept in the preferences and applied to
// every canvas scaler.
#pragma once

class UIScaleSetting {
 public:
  static constexpr const char* kPreferenceKey = "uiScale";
  static constexpr float kMin = 0.75f;
  static constexpr float kMax = 1.5f;

  /// The stored scale, clamped to the range; 1 when none is stored.
  static float Stored();
  /// The scale in use.
  static float Current();
  /// Uses a scale (clamped) at once, without storing it.
  static void Apply(float _scale);
  /// Uses and stores a scale (the preferences file is written).
  static void Store(float _scale);
  static void ApplyStored() { Apply(Stored()); }
};
