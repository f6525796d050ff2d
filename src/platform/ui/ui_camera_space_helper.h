// UICameraSpaceHelper: publishes the UI canvas, its rect, plane distance and camera, and converts canvas <-> screen.
#pragma once
#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace pel {

class UICameraSpaceHelper : public Component {
 public:
  static inline Ref<Canvas> Cnvs;
  static inline Ref<RectTransform> TransCnvs;
  static inline float PlaneDistance = 0;
  static inline Ref<Camera> Cam;

  /// The canvas camera's screen point of a world point (z: its distance in front of the camera).
  static Vector3 CanvasPointToScreenPoint(const Vector3& p);
  /// The world point on the canvas plane under a screen point (its z replaced by the plane distance).
  static Vector3 ScreenPointToCanvasPoint(const Vector3& p);
  /// The world point of a screen point at the depth its z gives.
  static Vector3 ScreenPointToCanvasPointUnscaledZ(const Vector3& p);

  const char* TypeName() const override { return "UICameraSpaceHelper"; }

 protected:
  void Awake() override { Publish(); }
  void OnEnable() override { Publish(); }
  void LateUpdate() override { Publish(); }

 private:
  void Publish();
};

}  // namespace pel
