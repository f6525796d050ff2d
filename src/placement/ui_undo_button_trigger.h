// UiUndoButtonTrigger: a press on the undo button takes the last placement back.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UiUndoButtonTrigger : public pel::Component, public pel::IPointerDownHandler, public pel::IPointerExitHandler {
 public:
  void OnPointerDown(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;
};
