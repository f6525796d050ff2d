// CanvasScaler: log-space blend of the width and height ratios to the reference resolution.
#include "platform/content/registry.h"
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/engine.h"

namespace pel {

PEL_RESET_HOOK(canvas_scaler) { CanvasScaler::uiScale = 1.0f; }

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  float rx = referenceResolution.x > 0 ? screen.x / referenceResolution.x : 1.0f;
  float ry = referenceResolution.y > 0 ? screen.y / referenceResolution.y : 1.0f;
  if (rx <= 0 || ry <= 0) return std::max(uiScale, 0.01f);
  float m = Clamp01(matchWidthOrHeight);
  float logScale = std::log2(rx) * (1 - m) + std::log2(ry) * m;
  return std::exp2(logScale) * std::max(uiScale, 0.01f);
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::CanvasScaler) {
  PEL_FIELD(referenceResolution);
  PEL_FIELD(matchWidthOrHeight);
}
