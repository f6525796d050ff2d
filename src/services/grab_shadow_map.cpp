// GrabShadowMap: a command list on the light's after-shadow-map point copies the map out.
#include "services/grab_shadow_map.h"

#include "platform/content/registry.h"
#include "platform/render/light.h"

// Attaches a command buffer to the light on the same object, which copies the finished shadow map
// to the global texture textureName. OnDestroy detaches it; disabling alone does not.
void GrabShadowMap::OnEnable() {
  pel::Light* light = GetComponent<pel::Light>();
  if (!light) return;
  // OnEnable can run again without OnDestroy in between, so the old buffer goes first; otherwise
  // copies would pile up.
  if (cb) light->RemoveCommandBuffer(pel::LightEvent::AfterShadowMap, cb);
  cb = std::make_shared<pel::CommandBuffer>();
  cb->name = "Grab shadow map";
  cb->CopyShadowMapToGlobalTexture(textureName);
  light->AddCommandBuffer(pel::LightEvent::AfterShadowMap, cb);
}

void GrabShadowMap::OnDestroy() {
  if (pel::Light* light = GetComponent<pel::Light>(); light && cb)
    light->RemoveCommandBuffer(pel::LightEvent::AfterShadowMap, cb);
  cb.reset();
}

PEL_REGISTER_COMPONENT(GrabShadowMap) { PEL_FIELD(textureName); }
