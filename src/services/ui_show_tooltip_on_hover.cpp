// UIShowTooltipOnHover: enter shows, leave hides, a press hides when asked to.
#include "services/ui_show_tooltip_on_hover.h"

#include "buildings/ui_tooltip.h"
#include "platform/content/registry.h"

// Forwards pointer events to the one shared tooltip panel: entering fills and shows it, leaving
// hides it. Without a panel the events do nothing.
void UIShowTooltipOnHover::OnPointerEnter(pel::PointerEventData&) {
  if (UITooltip* t = UITooltip::singleton.get()) t->Enable(strHeader, strText);
}
void UIShowTooltipOnHover::OnPointerExit(pel::PointerEventData&) {
  if (UITooltip* t = UITooltip::singleton.get()) t->Disable();
}
void UIShowTooltipOnHover::OnPointerDown(pel::PointerEventData&) {
  // With the flag off, a press leaves the tooltip up until the pointer exits.
  if (!bDisableOnClick) return;
  if (UITooltip* t = UITooltip::singleton.get()) t->Disable();
}

PEL_REGISTER_COMPONENT(UIShowTooltipOnHover) {
  PEL_FIELD(strHeader);
  PEL_FIELD(strText);
  PEL_FIELD(bDisableOnClick);
}
