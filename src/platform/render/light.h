// Light: a directional light (the sun) with colour, intensity and optional shadows.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/command_buffer.h"

namespace pel {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  /// Only the first enabled shadowed light (the brightest) casts shadows.
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 1;  ///< 0 = no darkening, 1 = full
  float shadowBias = 0.05f;       ///< world units, along the light
  float shadowNormalBias = 1.0f;  ///< shadow-map texels, along the surface normal
  float cookieSize = 10;          ///< kept for colour schemes; no cookie texture is drawn
  int cullingMask = -1;           ///< layers lit (bit set), all by default

  /// Direction the light travels (the object's forward).
  Vector3 direction() const;

  /// Command buffers run at `event` of this light's frame, in the order added.
  void AddCommandBuffer(LightEvent event, std::shared_ptr<CommandBuffer> buffer);
  void RemoveCommandBuffer(LightEvent event, const std::shared_ptr<CommandBuffer>& buffer);
  void RemoveCommandBuffers(LightEvent event);
  const std::vector<std::shared_ptr<CommandBuffer>>& GetCommandBuffers(LightEvent event) const;

  /// Enabled lights on active objects, in enable order.
  static const std::vector<Light*>& allLights();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<CommandBuffer>> afterShadowMap_;
};

}  // namespace pel
