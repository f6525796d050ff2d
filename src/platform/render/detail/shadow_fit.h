// Shadow fit: the light's view of the part of a camera's view that shadows cover.
#pragma once
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace pel {
class Camera;
class Light;
}  // namespace pel

namespace pel::detail {

struct ShadowSetup {
  bool active = false;
  int lightIndex = -1;
  Matrix4x4 viewProj{1.0f};
  float texelWorld = 0, depthBias = 0, strength = 1, distance = 0;
  bool soft = true;
};

/// The shadow map's view-projection for `light` around `cam`'s view out to the shadow distance,
/// for a map of `mapSize` texels a side.
ShadowSetup FitShadow(const Camera& cam, const Light& light, int mapSize);
/// What the shadow pass gathers: the casters inside the light's view.
DrawList::Options ShadowCasterOptions(const ShadowSetup& s);

}  // namespace pel::detail
