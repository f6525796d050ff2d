// UIAnimationGroup: the staggered scale routine.
#include "ui/ui_animation_group.h"

#include <algorithm>

#include "platform/content/registry.h"

// Plays a staggered scale animation: Play puts all elements at the curve's start, waits out the
// delay, then starts one AnimateElement routine per element with a pause between them. Both
// directions share Play and differ in times, curves and the flag bAnimationModifier, which has to
// be set before Play starts because Play reads it to choose the order.
void UIAnimationGroup::OnEnable() {
  if (bAnimateOnEnable) AnimationIn();
}

void UIAnimationGroup::AnimationIn() {
  bAnimationModifier = false;
  // Ends a running animation first, or two sets of routines would write the same scales.
  StopAllRoutines();
  StartRoutine(Play(fAnimationTimeIn, fTimeSpacingIn, scaleIn));
}

void UIAnimationGroup::AnimationOut() {
  bAnimationModifier = true;
  StopAllRoutines();
  StartRoutine(Play(fAnimationTimeOut, fTimeSpacingOut, scaleOut));
}

pel::Routine UIAnimationGroup::Play(float elementTime, float spacing, AnimationSet set) {
  // A local copy, so adding the children and reversing the order leave the authored list
  // untouched.
  std::vector<pel::Ref<pel::Transform>> elements = transObjsToAnimate;
  if (pel::Transform* target = transTarget.get())
    for (pel::Transform* child : target->children()) elements.emplace_back(child);
  // Applied before the delay, so that elements do not wait at their old scale.
  const pel::Vector3 start = set.At(0);
  for (size_t i = elements.size(); i-- > 0;)
    if (pel::Transform* t = elements[i].get()) t->SetLocalScale(start);
  if (animationDirection == AnimationDirection::BottomUp) std::reverse(elements.begin(), elements.end());
  if (fAnimationDelayIn > 0) co_await pel::Wait::Seconds(fAnimationDelayIn);
  const bool out = bAnimationModifier;
  const size_t n = elements.size();
  for (size_t k = 0; k < n; ++k) {
    // Playing out runs backwards through the order used for playing in. For A, B, C with BottomUp,
    // in goes C, B, A and out goes A, B, C.
    const pel::Ref<pel::Transform>& e = elements[out ? n - 1 - k : k];
    if (!e) continue;
    // Each element's routine belongs to this group, so stopping the group stops them all.
    StartRoutine(AnimateElement(elementTime, e, set));
    // An inactive element takes up no pause.
    if (spacing > 0 && e && e->gameObject()->activeSelf()) co_await pel::Wait::Seconds(spacing);
  }
}

pel::Routine UIAnimationGroup::AnimateElement(float duration, pel::Ref<pel::Transform> element, AnimationSet set) {
  float timer = 0;
  while (timer <= duration) {
    // Advancing before evaluating makes the last step land on the curve's end: with a duration of
    // 1 and frames of 0.4 s, t runs 0.4, 0.8, 1.
    timer += pel::Time::deltaTime;
    const float t = pel::Clamp01(pel::InverseLerp(0, duration, timer));
    pel::Transform* e = element.get();
    if (!e) co_return;
    e->SetLocalScale(set.At(t));
    co_await pel::Wait::Frame();
  }
}

PEL_REGISTER_ENUM(UIAnimationGroup::AnimationDirection) {
  PEL_VALUE(TopDown);
  PEL_VALUE(BottomUp);
}
PEL_REGISTER_RECORD_AS(UIAnimationGroup::AnimationSet, "UIAnimationGroup.AnimationSet") {
  PEL_FIELD(x);
  PEL_FIELD(y);
  PEL_FIELD(z);
}
PEL_REGISTER_COMPONENT(UIAnimationGroup) {
  PEL_FIELD(bAnimateOnEnable);
  PEL_FIELD(transObjsToAnimate);
  PEL_FIELD(transTarget);
  PEL_FIELD(animationDirection);
  PEL_FIELD(fAnimationDelayIn);
  PEL_FIELD(fAnimationTimeIn);
  PEL_FIELD(fAnimationTimeOut);
  PEL_FIELD(fTimeSpacingIn);
  PEL_FIELD(fTimeSpacingOut);
  PEL_FIELD(scaleIn);
  PEL_FIELD(scaleOut);
  PEL_FIELD(bAnimationModifier);
  PEL_METHOD(AnimationIn);
  PEL_METHOD(AnimationOut);
}
