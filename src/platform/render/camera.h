// Camera: a perspective (or orthographic) view of the scene and the screen <-> world conversions.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layer_mask.h"
#include "platform/core/math.h"
#include "platform/core/ray.h"
#include "platform/render/rect.h"
#include "platform/render/render_texture.h"

namespace pel {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// Extra buffers a camera renders for its post effects.
enum DepthTextureMode : unsigned { kDepthTextureNone = 0, kDepthTextureDepth = 1, kDepthTextureDepthNormals = 2 };

/// Screen points are in pixels of the drawable with the origin at the bottom left and y up;
/// their z is the distance in front of the camera along its forward axis, in world units.
class Camera : public Component {
 public:
  float fieldOfView = 60;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  ///< half the view height in world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  /// Cameras draw in increasing depth; later ones draw over earlier ones.
  float depth = 0;
  /// The part of the screen drawn to, as fractions of its size.
  Rect rect{0, 0, 1, 1};
  LayerMask cullingMask = LayerMask::Everything();
  unsigned depthTextureMode = kDepthTextureNone;
  /// Draws into this texture instead of the screen (before the screen's cameras); rect, aspect
  /// and the screen-point conversions then refer to the texture's size.
  RenderTexturePtr targetTexture;

  /// rect as (x, y, width, height), for content.
  Vector4 rectValues() const { return {rect.x, rect.y, rect.width, rect.height}; }
  void SetRectValues(const Vector4& v) { rect = Rect(v.x, v.y, v.z, v.w); }

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  /// World to GL eye space (right-handed, looking down -z).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  /// GL clip space, depth in [-1, 1].
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// From the near plane through the screen point (z is ignored).
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  /// The first enabled camera on an active object tagged "MainCamera", else none.
  static Camera* main();
  /// Enabled cameras on active objects, in enable order.
  static const std::vector<Camera*>& allCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Camera-local point (x right, y up, z forward) to viewport and back.
  Vector3 LocalToViewport(const Vector3& local) const;
  Vector3 ViewportToLocal(const Vector3& viewport) const;
};

}  // namespace pel
