// ShootHandlerRight: the right-turning hold button.
#include "feedback/shoot_handler_right.h"

#include "feedback/camera_controller.h"
#include "platform/content/registry.h"

// Replaces only the turning step; press tracking and the selection check in Update are inherited.
// No camera controller means no turn.
void ShootHandlerRight::Turn() {
  if (CameraController::singleton) CameraController::singleton->AddRotationRight();
}

PEL_REGISTER_COMPONENT(ShootHandlerRight) { PEL_BASE(ShootHandler); }
