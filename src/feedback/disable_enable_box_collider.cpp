// DisableEnableBoxCollider: one frame's work, then it switches itself off.
#include "feedback/disable_enable_box_collider.h"

#include "platform/content/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"

// Switches the box collider and then the first collider found off and on again in one update, then
// disables itself so the work is not repeated every frame.
void DisableEnableBoxCollider::Update() {
  if (auto* box = GetComponent<pel::BoxCollider>()) {
    box->SetEnabled(false);
    box->SetEnabled(true);
  }
  if (auto* first = GetComponent<pel::Collider>()) {
    first->SetEnabled(false);
    first->SetEnabled(true);
  }
  SetEnabled(false);
}

PEL_REGISTER_COMPONENT(DisableEnableBoxCollider) {}
