// BasicAnimation: a looping procedural animation of scale, rotation and position, with timed event hooks.
#pragma once
#include <vector>

#include "platform/content/event_hook.h"
#include "platform/core/core.h"

class BasicAnimation : public pel::Component {
 public:
  /// An event hook raised once per cycle when the progress passes fTime.
  struct TimedEvent {
    float fTime = 0;  ///< progress in [0, 1]
    pel::EventHook<> eventEvent;
    bool wasInvokedThisCycle = false;
  };

  /// Seconds; a cycle's length is drawn uniformly from this range.
  pel::Vector2 v2AnimationLengthMinMax{1, 1};
  /// Phase added to the progress, in cycles.
  float fOffset = 0;
  bool bPlayOnStart = true;
  bool bLoop = true;
  bool bRandomSpeedEveryLoop = false;
  /// Target; this component's own transform when absent.
  pel::Ref<pel::Transform> tAnimateThisTransform;

  bool bAnimateScale = false;
  /// Scale factor at curve value 0 (x) and 1 (y).
  pel::Vector2 v2MinMaxScale{1, 1};
  pel::Curve curveScaleAnimationX = pel::Curve::Constant(0, 1, 0);
  pel::Curve curveScaleAnimationY = pel::Curve::Constant(0, 1, 0);
  pel::Curve curveScaleAnimationZ = pel::Curve::Constant(0, 1, 0);

  bool bAnimateRotation = false;
  /// Degrees added at curve value 1.
  pel::Vector3 v3MaxRotationXYZ{0, 0, 0};
  pel::Curve curveRotationX = pel::Curve::Constant(0, 1, 0);
  pel::Curve curveRotationY = pel::Curve::Constant(0, 1, 0);
  pel::Curve curveRotationZ = pel::Curve::Constant(0, 1, 0);

  bool bAnimatePosition = false;
  /// Local units added at curve value 1.
  pel::Vector3 v3MaxOffset{0, 0, 0};
  pel::Curve curveOffsetX = pel::Curve::Constant(0, 1, 0);
  pel::Curve curveOffsetY = pel::Curve::Constant(0, 1, 0);
  pel::Curve curveOffsetZ = pel::Curve::Constant(0, 1, 0);

  pel::EventHook<> eventOnAnimationStart;
  pel::EventHook<> eventOnAnimationEnd;
  std::vector<TimedEvent> arTimedEvents;

  // Run state.
  pel::RoutineHandle coroutineCurrentAnimation;
  /// The target's local transform at the cycle start.
  pel::Vector3 v3OriginalPosition{0, 0, 0};
  pel::Vector3 v3OriginalScale{1, 1, 1};
  pel::Quaternion qOriginalRotation{1, 0, 0, 0};
  /// Seconds of the current cycle.
  float fAnimationLength = 1;

  void StartAnimation();
  /// Stops the cycle and puts the target back where the cycle started.
  void StopAnimation();

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  pel::Transform* Target();
  pel::Routine Cycle();
  void Apply(float q);
};
