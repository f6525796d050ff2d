// UiFloatToTextUpdater: parsing the start value and stepping the count.
#include "ui/ui_float_to_text_updater.h"

#include <cstdlib>

#include "platform/content/registry.h"

// Moves a displayed number toward fTargetValue at a fixed speed, tinting and scaling the label by
// the distance left. Start has to run before UpdateText has any effect: it finds the label, takes
// both the current and the target value from its text and remembers its normal colour.
void UiFloatToTextUpdater::Start() {
  text = GetComponent<pel::Text>();
  pel::Text* t = text.get();
  if (!t) return;
  const char* begin = t->text.c_str();
  char* end = nullptr;
  const float v = std::strtof(begin, &end);
  // strtof leaves end at begin when it converts nothing. A leading number is enough, so "12 pts"
  // starts at 12.
  if (end == begin) pel::Log::Warning("[ui] " + gameObject()->name + ": \"" + t->text + "\" is not a number; counting from 0");
  fTargetValue = fCurrentValue = end == begin ? 0.0f : v;
  colTextNormal = t->color;
}

void UiFloatToTextUpdater::UpdateText() {
  pel::Text* t = text.get();
  if (!t) return;
  const bool rising = fTargetValue >= fCurrentValue;
  const float far = rising ? fTargetValue - fEffectBlendRange : fTargetValue + fEffectBlendRange;
  // The share is 0 at the target and 1 at the blend range's edge. Rising to 100 with a range of 5,
  // a current value of 97 gives far = 95 and a = 0.6, so fSizeRising 1.2 scales the label by 1.12.
  const float a = pel::InverseLerp(fTargetValue, far, fCurrentValue);
  t->color = pel::LerpColor(colTextNormal, rising ? colTextValueRising : colTextValueSinking, a);
  const float s = rising ? fSizeRising : fSizeSinking;
  const float scale = 1 + (s - 1) * a;
  t->transform()->SetLocalScale({scale, scale, 1});
  fCurrentValue = pel::MoveTowards(fCurrentValue, fTargetValue, fChangeSpeed * pel::Time::deltaTime);
  t->text = std::to_string(pel::RoundToInt(fCurrentValue));
}

PEL_REGISTER_COMPONENT(UiFloatToTextUpdater) {
  PEL_FIELD(colTextValueRising);
  PEL_FIELD(colTextValueSinking);
  PEL_FIELD(fSizeRising);
  PEL_FIELD(fSizeSinking);
  PEL_FIELD(fEffectBlendRange);
  PEL_FIELD(fChangeSpeed);
  PEL_FIELD(fTargetValue);
  PEL_METHOD(UpdateText);
}
