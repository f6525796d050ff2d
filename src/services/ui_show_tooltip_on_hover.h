// UIShowTooltipOnHover: shows the tooltip panel with a fixed header and text while the pointer is over it.
#pragma once
#include <string>

#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UIShowTooltipOnHover : public pel::Component,
                             public pel::IPointerEnterHandler,
                             public pel::IPointerExitHandler,
                             public pel::IPointerDownHandler {
 public:
  std::string strHeader;
  std::string strText;
  bool bDisableOnClick = true;

  void OnPointerEnter(pel::PointerEventData& e) override;
  void OnPointerExit(pel::PointerEventData& e) override;
  void OnPointerDown(pel::PointerEventData& e) override;
};
