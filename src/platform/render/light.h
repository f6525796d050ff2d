// Light: a directional light (the sun) with colour, intensity and optional shadows.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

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

  /// Enabled lights on active objects, in enable order.
  static const std::vector<Light*>& allLights();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pel
