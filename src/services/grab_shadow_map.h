// GrabShadowMap: publishes its light's shadow map as a global shader texture.
#pragma once
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/render/command_buffer.h"

class GrabShadowMap : public pel::Component {
 public:
  std::string textureName = "_MainDirectionalShadowMap";
  /// The command list attached to the light while this lives.
  std::shared_ptr<pel::CommandBuffer> cb;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};
