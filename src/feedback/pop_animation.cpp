// PopAnimation: the pop routine; it leaves the scale at its last value.
#include "feedback/pop_animation.h"

#include "platform/content/registry.h"

void PopAnimation::OnEnable() {
  if (bPlayOnEnable) StartRoutine(Pop());
}

pel::Routine PopAnimation::Pop() {
  float timer = 0;
  while (timer < fAnimationTime) {
    // The timer advances before the curve is read, so the last pass clamps to t = 1 and ends on
    // the curve's final value. With fAnimationTime at 0 the loop never runs and the scale stays
    // untouched.
    timer += pel::Time::deltaTime;
    const float t = pel::Clamp01(timer / fAnimationTime);
    transform()->SetLocalScale(pel::vec3::one * (fTargetScale * acScaleCurve.Evaluate(t)));
    co_await pel::Wait::Frame();
  }
}

PEL_REGISTER_COMPONENT(PopAnimation) {
  PEL_FIELD(bPlayOnEnable);
  PEL_FIELD(acScaleCurve);
  PEL_FIELD(fTargetScale);
  PEL_FIELD(fAnimationTime);
}
