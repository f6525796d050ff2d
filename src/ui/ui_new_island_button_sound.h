// UINewIslandButtonSound: the new-island button clicks when travel is open and buzzes when it is not.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UINewIslandButtonSound : public pel::Component, public pel::IPointerClickHandler {
 public:
  void OnPointerClick(pel::PointerEventData& e) override;
  void PlayButtonClick();
  void PlayButtonDisabled();
};
