// UILockDemolitionOnMouseOver: an interface element that suspends demolition while the pointer is over it.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UILockDemolitionOnMouseOver : public pel::Component,
                                    public pel::IPointerEnterHandler,
                                    public pel::IPointerExitHandler {
 public:
  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  /// An element hidden under the pointer gets no exit, so hiding lifts its lock.
  bool bPointerOver_ = false;
};
