// ShootHandler: an on-screen hold button that turns the view left while it is held.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class ShootHandler : public pel::Component, public pel::IPointerDownHandler, public pel::IPointerUpHandler {
 public:
  bool isPressed = false;

  void OnPointerDown(pel::PointerEventData& e) override;
  void OnPointerUp(pel::PointerEventData& e) override;

 protected:
  void Update() override;
  /// One frame's turn while held.
  virtual void Turn();
};
