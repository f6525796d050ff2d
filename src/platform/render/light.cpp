// Light list kept in enable order.
#include "platform/render/light.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace pel {
namespace {
// Keeps one process-wide list of enabled lights and, in each light, a list of command buffers.
// OnEnable appends the light and OnDisable erases it, so a light switched off and on again moves
// to the end. The list holds plain pointers and owns no light.
std::vector<Light*>& Lights() {
  // Built on the first call, so code that runs during static initialisation can use the list too.
  static std::vector<Light*> l;
  return l;
}
}  // namespace

PEL_RESET_HOOK(lights) { Lights().clear(); }

Vector3 Light::direction() const { return transform()->forward(); }
const std::vector<Light*>& Light::allLights() { return Lights(); }
void Light::AddCommandBuffer(LightEvent, std::shared_ptr<CommandBuffer> buffer) {
  if (buffer) afterShadowMap_.push_back(std::move(buffer));
}
// Drops every entry equal to `buffer`, so one added twice goes in a single call.
void Light::RemoveCommandBuffer(LightEvent, const std::shared_ptr<CommandBuffer>& buffer) {
  std::erase(afterShadowMap_, buffer);
}
void Light::RemoveCommandBuffers(LightEvent) { afterShadowMap_.clear(); }
const std::vector<std::shared_ptr<CommandBuffer>>& Light::GetCommandBuffers(LightEvent) const {
  return afterShadowMap_;
}
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

}  // namespace pel

PEL_REGISTER_ENUM(pel::LightType) { PEL_VALUE(Directional); }
PEL_REGISTER_ENUM(pel::LightShadows) {
  PEL_VALUE(None);
  PEL_VALUE(Hard);
  PEL_VALUE(Soft);
}
PEL_REGISTER_COMPONENT(pel::Light) {
  PEL_FIELD(type);
  PEL_FIELD(color);
  PEL_FIELD(intensity);
  PEL_FIELD(shadows);
  PEL_FIELD(shadowStrength);
  PEL_FIELD(shadowBias);
  PEL_FIELD(shadowNormalBias);
  PEL_FIELD(cookieSize);
  PEL_FIELD(cullingMask);
}
