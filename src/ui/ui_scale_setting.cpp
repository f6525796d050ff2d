// UIScaleSetting: preferences key "uiScale" to CanvasScaler::uiScale.
#include "ui/ui_scale_setting.h"

#include <algorithm>
#include <cmath>

#include "platform/storage/preferences.h"
#include "platform/ui/canvas_scaler.h"

namespace {
// Puts each scale that is read or applied through one clamp: 2.0 becomes 1.5, 0.5 becomes 0.75,
// and NaN or infinity becomes 1.
float Clamped(float s) { return std::isfinite(s) ? std::clamp(s, UIScaleSetting::kMin, UIScaleSetting::kMax) : 1.0f; }
}  // namespace

float UIScaleSetting::Stored() { return Clamped(pel::Preferences::GetFloat(kPreferenceKey, 1.0f)); }
float UIScaleSetting::Current() { return pel::CanvasScaler::uiScale; }
void UIScaleSetting::Apply(float _scale) { pel::CanvasScaler::uiScale = Clamped(_scale); }
void UIScaleSetting::Store(float _scale) {
  // Apply has to come first, because the value saved is read back from the scaler: storing 2.0
  // saves 1.5.
  Apply(_scale);
  pel::Preferences::SetFloat(kPreferenceKey, pel::CanvasScaler::uiScale);
  pel::Preferences::Save();
}
