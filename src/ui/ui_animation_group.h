// UIAnimationGroup: scales a list of elements in (or out) one after the other.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/core/curve.h"

class UIAnimationGroup : public pel::Component {
 public:
  enum class AnimationDirection : int { TopDown = 0, BottomUp = 1 };
  /// Local scale per axis over normalised time 0..1.
  struct AnimationSet {
    pel::Curve x, y, z;
    pel::Vector3 At(float t) const { return {x.Evaluate(t), y.Evaluate(t), z.Evaluate(t)}; }
  };

  bool bAnimateOnEnable = false;
  std::vector<pel::Ref<pel::Transform>> transObjsToAnimate;
  /// Its direct children are animated too, after the listed ones.
  pel::Ref<pel::Transform> transTarget;
  AnimationDirection animationDirection = AnimationDirection::TopDown;
  /// Seconds before the first element, for both directions of play.
  float fAnimationDelayIn = 0;
  float fAnimationTimeIn = 1, fAnimationTimeOut = 1;
  float fTimeSpacingIn = 0, fTimeSpacingOut = 0;
  AnimationSet scaleIn, scaleOut;
  /// False while playing in, true while playing out.
  bool bAnimationModifier = false;

  void AnimationIn();
  void AnimationOut();

 protected:
  void OnEnable() override;

 private:
  pel::Routine Play(float elementTime, float spacing, AnimationSet set);
  static pel::Routine AnimateElement(float duration, pel::Ref<pel::Transform> element, AnimationSet set);
};
