// QualitySettings defaults, applied at start-up and on every engine reset.
#include "platform/render/quality_settings.h"

#include "platform/core/engine.h"

namespace pel {
namespace {
void ApplyDefaults() {
  QualitySettings::antiAliasing = 4;
  QualitySettings::vSyncCount = 1;
  QualitySettings::shadowResolution = ShadowResolution::High;
  QualitySettings::shadowDistance = 50;
}
const bool g_defaultsApplied = (ApplyDefaults(), true);
}  // namespace
PEL_RESET_HOOK(quality_settings) { ApplyDefaults(); }
}  // namespace pel
