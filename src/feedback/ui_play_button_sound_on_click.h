// UIPlayButtonSoundOnClick: gives any UI control a click sound.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/event_handlers.h"

class UIPlayButtonSoundOnClick : public pel::Component, public pel::IPointerClickHandler {
 public:
  enum class SoundType : int { UISound = 0, ButtonSound = 1 };

  SoundType soundType = SoundType::UISound;

  void OnPointerClick(pel::PointerEventData& e) override;
};
