// SceneRenderSettings: a scene's fog and ambient light as a component, applied to RenderSettings
// when it is enabled (scene files carry one).
#pragma once
#include "platform/core/component.h"
#include "platform/render/render_settings.h"

namespace pel {

class SceneRenderSettings : public Component {
 public:
  bool fog = true;
  Color fogColor{0.80f, 0.88f, 0.93f, 1};
  float fogStartDistance = 30;
  float fogEndDistance = 95;
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientLight{0.62f, 0.68f, 0.80f, 1};
  Color ambientEquatorColor{0.56f, 0.57f, 0.60f, 1};
  Color ambientGroundColor{0.45f, 0.43f, 0.40f, 1};
  float ambientIntensity = 1;

  /// Copies these values into RenderSettings.
  void Apply() const;

 protected:
  void OnEnable() override { Apply(); }
};

}  // namespace pel
