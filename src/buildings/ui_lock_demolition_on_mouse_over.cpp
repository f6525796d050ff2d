// UILockDemolitionOnMouseOver: lock on pointer enter, unlock on exit (or when hidden under the pointer).
#include "buildings/ui_lock_demolition_on_mouse_over.h"

#include "buildings/demolition_controller.h"
#include "platform/content/registry.h"

void UILockDemolitionOnMouseOver::OnPointerEnter(pel::PointerEventData&) {
  bPointerOver_ = true;
  DemolitionController::Lock();
}

void UILockDemolitionOnMouseOver::OnPointerExit(pel::PointerEventData&) {
  bPointerOver_ = false;
  DemolitionController::Unlock();
}

void UILockDemolitionOnMouseOver::OnDisable() {
  if (!bPointerOver_) return;
  bPointerOver_ = false;
  DemolitionController::Unlock();
}

PEL_REGISTER_COMPONENT(UILockDemolitionOnMouseOver) {}
