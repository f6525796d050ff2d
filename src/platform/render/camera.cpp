// Camera projection and the screen <-> world conversions.
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"

namespace pel {
namespace {
// Tracks the enabled cameras and converts points between world, viewport and screen space. World
// points first become camera-local ones with z forward, then viewport fractions, then pixels
// inside pixelRect; the reverse path undoes the same steps. Distance along the forward axis stays
// in z throughout, which is what makes the way back possible. The list is filled by OnEnable and
// emptied by OnDisable, and main searches it in that order.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

// Drops the raw pointers on a reset, so the static list does not carry cameras over.
PEL_RESET_HOOK(cameras) { Cameras().clear(); }

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }
const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  for (Camera* c : Cameras())
    if (c->gameObject()->tag == "MainCamera") return c;
  return nullptr;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(targetTexture ? targetTexture->width : Screen::width());
  float h = static_cast<float>(targetTexture ? targetTexture->height : Screen::height());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the size, so a rect hanging off the target is cut. With x 0.5 and
  // xMax 1.5 on an 800 pixel wide target, the result starts at 400 and is 400 wide.
  float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }
float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rect has no ratio; 1 avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform* t = transform();
  Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  // The camera looks along its local +z while GL eye space looks along -z, so z is mirrored.
  // Object scale is left out, as only position and rotation are used.
  return glm::scale(m, Vector3(1, 1, -1));
}
Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::LocalToViewport(const Vector3& l) const {
  // Half the view height at this depth. With a 60 degree field of view and z of 10 it is tan(30°)
  // * 10, about 5.77. For a perspective point behind the camera it turns negative, which mirrors x
  // and y, so z must be checked too.
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * l.z;
  float halfW = halfH * aspect();
  // At zero depth a perspective view has no extent; the point is then placed at the viewport's
  // centre.
  float nx = halfW != 0 ? l.x / halfW : 0, ny = halfH != 0 ? l.y / halfH : 0;
  return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, l.z};
}
Vector3 Camera::ViewportToLocal(const Vector3& v) const {
  float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * v.z;
  float halfW = halfH * aspect();
  return {(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform* t = transform();
  return LocalToViewport(Inverse(t->rotation()) * (world - t->position()));
}
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * ViewportToLocal(viewport);
}
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays are all parallel to the forward axis and differ only in origin.
  if (orthographic) return Ray(nearPoint, transform()->forward());
  // Any second depth would do, because both points lie on the same line through the eye; one unit
  // further keeps them apart.
  Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
  return Ray(nearPoint, farPoint - nearPoint);
}
Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace pel

PEL_REGISTER_ENUM(pel::CameraClearFlags) {
  PEL_VALUE(SolidColor);
  PEL_VALUE(Depth);
  PEL_VALUE(Nothing);
}
PEL_REGISTER_COMPONENT(pel::Camera) {
  PEL_FIELD(fieldOfView);
  PEL_FIELD(nearClipPlane);
  PEL_FIELD(farClipPlane);
  PEL_FIELD(orthographic);
  PEL_FIELD(orthographicSize);
  PEL_FIELD(backgroundColor);
  PEL_FIELD(clearFlags);
  PEL_FIELD(depth);
  PEL_PROPERTY("rect", rectValues, SetRectValues);
  PEL_FIELD(cullingMask);
  PEL_FIELD(depthTextureMode);
}
