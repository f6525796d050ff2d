// Canvas: the root of a UI tree, sized to the screen through its scaler and drawn after the 3D scene.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace pel {

class Graphic;
class RectMask;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  /// Without a camera (or in overlay mode) the canvas sits in screen pixels at z = 0.
  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  /// The canvas camera: the canvas faces it at planeDistance and fills its view.
  Ref<Camera> worldCamera;
  /// Distance of the canvas plane in front of its camera, in world units.
  float planeDistance = 100.0f;
  /// Canvases draw and receive pointers in ascending order (higher is on top).
  int sortingOrder = 0;

  RectTransform* rectTransform() const;
  /// Screen pixels per canvas unit (scaler and UI scale).
  float scaleFactor() const { return scaleFactor_; }
  /// Brings size, scale and pose up to date with the screen and camera; cheap when nothing changed.
  void Refresh();

  /// Screen pixel (origin bottom-left, y up) to canvas root units (origin at the centre) and back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;
  /// The world point of the canvas plane under a screen pixel.
  Vector3 ScreenToWorldOnPlane(Vector2 screen) const;
  /// A world point's screen pixel (z: distance in front of the camera; 0 in overlay).
  Vector3 WorldToScreen(const Vector3& world) const;
  /// A screen pixel at a depth in front of the canvas camera (overlay: z is the world z).
  Vector3 ScreenToWorld(const Vector3& screen) const;

  /// Graphics in draw order (depth-first, active and enabled), rebuilt on demand.
  const std::vector<Graphic*>& graphicsInOrder();

  /// Enabled canvases on active objects, by sorting order then enable order.
  static std::vector<Canvas*> All();
  /// The screen size every canvas uses (the drawable's pixels).
  static Vector2 ScreenSize();
  /// The camera the canvas is placed by (none: overlay).
  Camera* activeCamera() const;

  const char* TypeName() const override { return "Canvas"; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Refresh(); }

 private:
  void Collect(Transform* t, const Rect* clip);
  float scaleFactor_ = 1.0f;
  std::vector<Graphic*> graphics_;
  uint64_t enableOrder_ = 0;
};

}  // namespace pel
