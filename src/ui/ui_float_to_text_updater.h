// UiFloatToTextUpdater: a number label that counts toward its target, larger and tinted while far from it.
#pragma once
#include "platform/core/core.h"
#include "platform/ui/text.h"

class UiFloatToTextUpdater : public pel::Component {
 public:
  pel::Color colTextValueRising{1, 1, 1, 1};
  pel::Color colTextValueSinking{1, 1, 1, 1};
  float fSizeRising = 1.2f;
  float fSizeSinking = 0.8f;
  /// Distance from the target at which the effect is at its full strength.
  float fEffectBlendRange = 5;
  /// Units per second.
  float fChangeSpeed = 50;
  pel::Ref<pel::Text> text;
  pel::Color colTextNormal{1, 1, 1, 1};
  float fTargetValue = 0;
  float fCurrentValue = 0;

  /// One step of the count; called by UI content.
  void UpdateText();

 protected:
  void Start() override;
};
