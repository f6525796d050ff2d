// ShootHandler: turns the camera by one step in every frame it is held and selected.
#include "feedback/shoot_handler.h"

#include "feedback/camera_controller.h"
#include "platform/content/registry.h"
#include "platform/ui/event_system.h"

void ShootHandler::OnPointerDown(pel::PointerEventData&) { isPressed = true; }
void ShootHandler::OnPointerUp(pel::PointerEventData&) { isPressed = false; }

void ShootHandler::Update() {
  const pel::EventSystem* es = pel::EventSystem::current();
  if (isPressed && es && es->currentSelectedGameObject() == gameObject()) Turn();
}

void ShootHandler::Turn() {
  if (CameraController::singleton) CameraController::singleton->AddRotationLeft();
}

PEL_REGISTER_COMPONENT(ShootHandler) {}
