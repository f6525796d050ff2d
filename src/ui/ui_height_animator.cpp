// UIHeightAnimator: the grow routine and the collapse on hide.
#include "ui/ui_height_animator.h"

#include "platform/content/registry.h"

// Grows the rect from zero height along a curve each time the object is enabled, after an initial
// delay. Disabling sets the height back to zero, so the next showing stays collapsed while Play
// waits.
void UIHeightAnimator::OnEnable() {
  StopAllRoutines();
  thisRT = dynamic_cast<pel::RectTransform*>(transform());
  StartRoutine(Play());
}

void UIHeightAnimator::OnDisable() {
  if (pel::RectTransform* rt = thisRT.get()) rt->SetHeight(0);
}

pel::Routine UIHeightAnimator::Play() {
  co_await pel::Wait::Seconds(delay);
  float clock = 0;
  while (clock <= animationLenght) {
    // Advancing the clock before sampling makes the last pass land past animationLenght, rather
    // than a frame short of the end.
    clock += pel::Time::deltaTime;
    const float t = pel::InverseLerp(0, animationLenght, clock);
    if (pel::RectTransform* rt = thisRT.get()) rt->SetHeight(pel::Lerp(0, targetHeight, animationCurve.Evaluate(t)));
    co_await pel::Wait::Frame();
  }
}

PEL_REGISTER_COMPONENT(UIHeightAnimator) {
  PEL_FIELD(targetHeight);
  PEL_FIELD(animationCurve);
  PEL_FIELD(animationLenght);
  PEL_FIELD(delay);
}
