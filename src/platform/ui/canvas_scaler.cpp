// CanvasScaler: log-space blend of the width and height ratios to the reference resolution.
#include "platform/content/registry.h"
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/engine.h"

namespace pel {

PEL_RESET_HOOK(canvas_scaler) { CanvasScaler::uiScale = 1.0f; }

namespace {
// Canvas pixels per canvas unit as authored, before the player's scale.
float BaseFactor(const CanvasScaler& c, Vector2 screen) {
  float rx = c.referenceResolution.x > 0 ? screen.x / c.referenceResolution.x : 1.0f;
  float ry = c.referenceResolution.y > 0 ? screen.y / c.referenceResolution.y : 1.0f;
  if (rx <= 0 || ry <= 0) return 1.0f;
  float m = Clamp01(c.matchWidthOrHeight);
  return std::exp2(std::log2(rx) * (1 - m) + std::log2(ry) * m);
}
}  // namespace

float CanvasScaler::EffectiveUiScaleFor(Vector2 screen) const {
  const float s = std::max(uiScale, 0.01f);
  if (minimalCanvasSize.x <= 0 || minimalCanvasSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return s;
  const float base = BaseFactor(*this, screen);
  const float fits = std::min(screen.x / (base * minimalCanvasSize.x), screen.y / (base * minimalCanvasSize.y));
  return std::max(std::min(s, fits), 0.01f);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const { return BaseFactor(*this, screen) * EffectiveUiScaleFor(screen); }

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::CanvasScaler) {
  PEL_FIELD(referenceResolution);
  PEL_FIELD(matchWidthOrHeight);
  PEL_FIELD(minimalCanvasSize);
}
