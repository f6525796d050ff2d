// RenderSettings defaults, applied at start-up and on every engine reset.
#include "platform/render/render_settings.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
void ApplyDefaults() {
  RenderSettings::fog = false;
  RenderSettings::fogStartDistance = 30;
  RenderSettings::fogEndDistance = 120;
  RenderSettings::ambientMode = AmbientMode::Trilight;
  RenderSettings::ambientIntensity = 1;
}
const bool g_defaultsApplied = (ApplyDefaults(), true);
}  // namespace
PEL_RESET_HOOK(render_settings) { ApplyDefaults(); }
}  // namespace pel
