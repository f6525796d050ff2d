// Button: a selectable that raises onClick for a left click (or tap).
#pragma once
#include "platform/content/event_hook.h"
#include "platform/ui/selectable.h"

namespace pel {

class Button : public Selectable, public IPointerClickHandler {
 public:
  EventHook<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  /// Clicks from code (keyboard shortcuts, tests) obey interactable as pointer clicks do.
  void Press();
  const char* TypeName() const override { return "Button"; }
};

}  // namespace pel
