// Fitting the shadow map's view to the camera's.
#include "platform/render/detail/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/quality_settings.h"

namespace pel::detail {

ShadowSetup FitShadow(const Camera& cam, const Light& light, int size) {
  ShadowSetup s;
  // Fit a square around the bounding sphere of the camera's view out to the shadow distance;
  // a sphere keeps the map's scale fixed as the view turns, and snapping to whole texels keeps
  // edges from crawling as it moves.
  float farZ = std::min(cam.farClipPlane, QualitySettings::shadowDistance);
  Vector3 corners[8];
  Vector3 center(0);
  for (int i = 0; i < 8; ++i) {
    corners[i] = cam.ViewportToWorldPoint({static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                           (i & 4) ? farZ : cam.nearClipPlane});
    center += corners[i] / 8.0f;
  }
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
  radius = std::ceil(radius * 4) / 4;

  Vector3 dir = Normalized(light.direction());
  Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4x4 view = glm::lookAt(Vector3(0), dir, up);
  Vector3 c = Vector3(view * Vector4(center, 1));
  float texel = 2 * radius / static_cast<float>(size);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  constexpr float kCasterMargin = 100;  // casters between the light and the view still shadow it
  float zNear = -(c.z + radius + kCasterMargin), zFar = -(c.z - radius);
  Matrix4x4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, zNear, zFar);

  s.active = true;
  s.viewProj = proj * view;
  s.texelWorld = texel;
  s.depthBias = light.shadowBias / (zFar - zNear);
  s.strength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
  s.distance = farZ;
  s.soft = light.shadows == LightShadows::Soft;
  return s;
}

DrawList::Options ShadowCasterOptions(const ShadowSetup& s) {
  DrawList::Options o;
  o.cull = Frustum::FromMatrix(s.viewProj);
  o.shadowCastersOnly = true;
  return o;
}

}  // namespace pel::detail
