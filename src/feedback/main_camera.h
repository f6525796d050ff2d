// MainCamera: publishes the main camera's Camera so the input fetch can cast pointer rays.
#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

class MainCamera : public pel::Component {
 public:
  /// The camera stored at creation; none until a MainCamera wakes or once it is gone.
  static pel::Camera* Cam() { return cam.get(); }

 protected:
  void Awake() override;

 private:
  friend struct MainCameraStatics;
  static pel::Ref<pel::Camera> cam;
};
