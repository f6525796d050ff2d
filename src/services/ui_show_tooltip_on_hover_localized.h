// UIShowTooltipOnHoverLocalized: the hover tooltip with a header and text given as localisation terms.
#pragma once
#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"
#include "platform/ui/event_handlers.h"

// Holds two localisation terms and shows their current text in the shared tooltip while the
// pointer is over the object. Terms are kept instead of finished strings, so the text can follow
// the language; a press also hides the tooltip by default.
class UIShowTooltipOnHoverLocalized : public pel::Component,
                                      public pel::IPointerEnterHandler,
                                      public pel::IPointerExitHandler,
                                      public pel::IPointerDownHandler {
 public:
  pel::LocalizedString strHeader;
  pel::LocalizedString strText;
  bool bDisableOnClick = true;

  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;
  void OnPointerDown(pel::PointerEventData& e) override;
};
