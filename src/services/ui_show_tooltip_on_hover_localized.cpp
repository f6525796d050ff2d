// UIShowTooltipOnHoverLocalized: the terms are resolved when the pointer enters, in the language then current.
#include "services/ui_show_tooltip_on_hover_localized.h"

#include "buildings/ui_tooltip.h"
#include "platform/content/registry.h"

// Drives the shared tooltip panel from pointer events, resolving both terms on each entry. A
// language change while the tooltip is up therefore shows only at the next entry. Without a panel
// nothing happens.
void UIShowTooltipOnHoverLocalized::OnPointerEnter(pel::PointerEventData&) {
  if (UITooltip* t = UITooltip::singleton.get()) t->Enable(strHeader.Get(), strText.Get());
}
void UIShowTooltipOnHoverLocalized::OnPointerExit(pel::PointerEventData&) {
  if (UITooltip* t = UITooltip::singleton.get()) t->Disable();
}
void UIShowTooltipOnHoverLocalized::OnPointerDown(pel::PointerEventData&) {
  // With the flag off, only leaving hides the tooltip.
  if (!bDisableOnClick) return;
  if (UITooltip* t = UITooltip::singleton.get()) t->Disable();
}

PEL_REGISTER_COMPONENT(UIShowTooltipOnHoverLocalized) {
  PEL_FIELD(strHeader);
  PEL_FIELD(strText);
  PEL_FIELD(bDisableOnClick);
}
