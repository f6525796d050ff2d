// RotateTowards: one look per frame.
#include "islands/rotate_towards.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"

// Turns the object each frame to face its target, with the main camera taking precedence over
// goRotateTowards when its flag is set.
void RotateTowards::Start() { trans = transform(); }

void RotateTowards::Update() {
  if (!trans) return;
  const pel::Transform* target = nullptr;
  if (bRotateTowardsMainCam) {
    if (const pel::Camera* cam = pel::Camera::main()) target = cam->transform();
  } else if (goRotateTowards) {
    target = goRotateTowards->transform();
  }
  if (!target) return;
  const pel::Vector3 to = target->position() - trans->position();
  // At the target's own position there is no direction to look in, so the last rotation stays.
  if (pel::SqrMagnitude(to) > 1e-12f) trans->SetRotation(pel::LookRotation(to, v3Up));
}

PEL_REGISTER_COMPONENT(RotateTowards) {
  PEL_FIELD(goRotateTowards);
  PEL_FIELD(bRotateTowardsMainCam);
  PEL_FIELD(v3Up);
}
