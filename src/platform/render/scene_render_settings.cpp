// Scene render settings and their content registration.
#include "platform/render/scene_render_settings.h"

#include "platform/content/registry.h"

namespace pel {

// Overwrites the global RenderSettings with this component's values. OnEnable calls it, so with
// several components the last one enabled wins, and a field edited afterwards has no effect until
// Apply runs again. Disabling restores nothing.
void SceneRenderSettings::Apply() const {
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::ambientMode = ambientMode;
  RenderSettings::ambientLight = ambientLight;
  RenderSettings::ambientEquatorColor = ambientEquatorColor;
  RenderSettings::ambientGroundColor = ambientGroundColor;
  RenderSettings::ambientIntensity = ambientIntensity;
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::AmbientMode) {
  PEL_VALUE(Flat);
  PEL_VALUE(Trilight);
}
// A new setting needs a line here for content and another in Apply to reach RenderSettings.
PEL_REGISTER_COMPONENT(pel::SceneRenderSettings) {
  PEL_FIELD(fog);
  PEL_FIELD(fogColor);
  PEL_FIELD(fogStartDistance);
  PEL_FIELD(fogEndDistance);
  PEL_FIELD(ambientMode);
  PEL_FIELD(ambientLight);
  PEL_FIELD(ambientEquatorColor);
  PEL_FIELD(ambientGroundColor);
  PEL_FIELD(ambientIntensity);
}
