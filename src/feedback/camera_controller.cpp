// CameraController: the rig's pivot control.
#include "feedback/camera_controller.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"

PEL_RESET_HOOK(camera_controller) {
  CameraController::instance = nullptr;
  CameraController::singleton = nullptr;
}

void CameraController::Awake() {
  instance = this;
  singleton = this;
}

void CameraController::ResetTutorialStats() {
  fMovementWithKeys = 0;
  fMovementWithMouse = 0;
  fRotationWithKeys = 0;
  fRotationWithMouse = 0;
}

void CameraController::AddRotationLeft() {}
void CameraController::AddRotationRight() {}
void CameraController::SetToDefaultPos() {}

PEL_REGISTER_COMPONENT(CameraController) {}
