// UiSimpleBillboard: looks at the main camera every frame.
#include "feedback/ui_simple_billboard.h"

#include "feedback/main_camera.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"

// Both transforms are looked up once, so a camera that becomes the main one later is not picked
// up. MainCamera's camera wins over the engine's.
void UiSimpleBillboard::Start() {
  trans = transform();
  pel::Camera* cam = MainCamera::Cam() ? MainCamera::Cam() : pel::Camera::main();
  transTarget = cam ? cam->transform() : nullptr;
}

void UiSimpleBillboard::Update() {
  // With no camera found at start the object simply keeps its rotation.
  if (trans && transTarget) trans->LookAt(transTarget->position());
}

PEL_REGISTER_COMPONENT(UiSimpleBillboard) {}
