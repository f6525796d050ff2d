// EnableDepthBuffer: makes its camera render a depth texture for the effects that read it.
#pragma once
#include "platform/core/core.h"

namespace pel {
class Camera;
}

class EnableDepthBuffer : public pel::Component {
 public:
  pel::Ref<pel::Camera> m_camera;

 protected:
  void Update() override;
};
