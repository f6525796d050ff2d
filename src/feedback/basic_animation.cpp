// BasicAnimation: cycle routine, the three tracks and the timed hooks.
#include "feedback/basic_animation.h"

#include <cmath>

#include "platform/content/registry.h"

namespace {

// Poses one transform from curves over a timed cycle and raises hooks on the way. StartAnimation
// captures the target's local pose and launches Cycle, which passes a progress value to Apply once
// a frame. Apply works from the captured pose, not the last frame's, so nothing accumulates within
// a cycle. A looping cycle ends by calling StartAnimation, which captures anew.
float Interpolate(float a, float b, float v) { return a + (b - a) * pel::Clamp01(v); }

}  // namespace

pel::Transform* BasicAnimation::Target() {
  pel::Transform* t = tAnimateThisTransform.get();
  return t ? t : transform();
}

void BasicAnimation::Start() {
  fAnimationLength = pel::Random::Range(v2AnimationLengthMinMax.x, v2AnimationLengthMinMax.y);
  if (bPlayOnStart) StartAnimation();
}

// In a loop the base captured here is the pose the last cycle ended on: with position animated,
// v3MaxOffset.x 2 and curveOffsetX ending at 1, the next cycle starts 2 units further along.
void BasicAnimation::StartAnimation() {
  for (TimedEvent& e : arTimedEvents) e.wasInvokedThisCycle = false;
  if (bRandomSpeedEveryLoop)
    fAnimationLength = pel::Random::Range(v2AnimationLengthMinMax.x, v2AnimationLengthMinMax.y);
  pel::Transform* target = Target();
  v3OriginalPosition = target->localPosition();
  v3OriginalScale = target->localScale();
  qOriginalRotation = target->localRotation();
  if (coroutineCurrentAnimation) StopRoutine(coroutineCurrentAnimation);
  eventOnAnimationStart.Invoke();
  coroutineCurrentAnimation = StartRoutine(Cycle());
}

void BasicAnimation::StopAnimation() {
  if (coroutineCurrentAnimation) StopRoutine(coroutineCurrentAnimation);
  coroutineCurrentAnimation = pel::RoutineHandle();
  pel::Transform* target = Target();
  target->SetLocalPosition(v3OriginalPosition);
  target->SetLocalScale(v3OriginalScale);
  target->SetLocalRotation(qOriginalRotation);
}

// Before a first start the original pose fields hold their defaults, and restoring those would
// move the target to its local origin.
void BasicAnimation::OnDisable() {
  if (coroutineCurrentAnimation.state()) StopAnimation();
}

pel::Routine BasicAnimation::Cycle() {
  float timer = 0;
  while (timer <= fAnimationLength) {
    // Length 2, timer 1.8 and fOffset 0.25 give 1.15, which wraps to q 0.15. A zero length skips
    // the division and still runs one frame.
    const float progress = fAnimationLength > 0 ? timer / fAnimationLength + fOffset : 1.0f + fOffset;
    const float q = progress - std::floor(progress);
    Apply(q);
    for (TimedEvent& e : arTimedEvents) {
      // The flag keeps a hook from firing again as q grows or wraps past 1 through fOffset.
      if (e.wasInvokedThisCycle || q < e.fTime) continue;
      e.wasInvokedThisCycle = true;
      e.eventEvent.Invoke();
    }
    timer += pel::Time::deltaTime;
    co_await pel::Wait::Frame();
  }
  // The wrapped q falls short of 1, so the curves' end values are applied here.
  Apply(1);
  eventOnAnimationEnd.Invoke();
  if (bLoop) StartAnimation();
}

// Interpolate clamps curve values to [0, 1], cutting off overshoot. Scale multiplies its base:
// v2MinMaxScale (1, 1.2) at curve value 0.5 gives a factor of 1.1. Rotation and position add to
// theirs.
void BasicAnimation::Apply(float q) {
  pel::Transform* target = Target();
  if (bAnimateScale) {
    const float lo = v2MinMaxScale.x, hi = v2MinMaxScale.y;
    target->SetLocalScale({v3OriginalScale.x * Interpolate(lo, hi, curveScaleAnimationX.Evaluate(q)),
                           v3OriginalScale.y * Interpolate(lo, hi, curveScaleAnimationY.Evaluate(q)),
                           v3OriginalScale.z * Interpolate(lo, hi, curveScaleAnimationZ.Evaluate(q))});
  }
  if (bAnimateRotation) {
    const pel::Vector3 e = pel::EulerAngles(qOriginalRotation);
    target->SetLocalRotation(pel::Euler(e.x + Interpolate(0, v3MaxRotationXYZ.x, curveRotationX.Evaluate(q)),
                                        e.y + Interpolate(0, v3MaxRotationXYZ.y, curveRotationY.Evaluate(q)),
                                        e.z + Interpolate(0, v3MaxRotationXYZ.z, curveRotationZ.Evaluate(q))));
  }
  if (bAnimatePosition) {
    const pel::Vector3& o = v3OriginalPosition;
    target->SetLocalPosition({Interpolate(o.x, o.x + v3MaxOffset.x, curveOffsetX.Evaluate(q)),
                              Interpolate(o.y, o.y + v3MaxOffset.y, curveOffsetY.Evaluate(q)),
                              Interpolate(o.z, o.z + v3MaxOffset.z, curveOffsetZ.Evaluate(q))});
  }
}

// wasInvokedThisCycle is left out because StartAnimation clears it before each cycle.
PEL_REGISTER_RECORD(BasicAnimation::TimedEvent) {
  PEL_FIELD(fTime);
  PEL_FIELD(eventEvent);
}

PEL_REGISTER_COMPONENT(BasicAnimation) {
  PEL_FIELD(v2AnimationLengthMinMax);
  PEL_FIELD(fOffset);
  PEL_FIELD(bPlayOnStart);
  PEL_FIELD(bLoop);
  PEL_FIELD(bRandomSpeedEveryLoop);
  PEL_FIELD(tAnimateThisTransform);
  PEL_FIELD(bAnimateScale);
  PEL_FIELD(v2MinMaxScale);
  PEL_FIELD(curveScaleAnimationX);
  PEL_FIELD(curveScaleAnimationY);
  PEL_FIELD(curveScaleAnimationZ);
  PEL_FIELD(bAnimateRotation);
  PEL_FIELD(v3MaxRotationXYZ);
  PEL_FIELD(curveRotationX);
  PEL_FIELD(curveRotationY);
  PEL_FIELD(curveRotationZ);
  PEL_FIELD(bAnimatePosition);
  PEL_FIELD(v3MaxOffset);
  PEL_FIELD(curveOffsetX);
  PEL_FIELD(curveOffsetY);
  PEL_FIELD(curveOffsetZ);
  PEL_FIELD(eventOnAnimationStart);
  PEL_FIELD(eventOnAnimationEnd);
  PEL_FIELD(arTimedEvents);
  PEL_METHOD(StartAnimation);
  PEL_METHOD(StopAnimation);
}
