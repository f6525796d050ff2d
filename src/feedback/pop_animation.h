// PopAnimation: a scale pop played when its object is shown.
#pragma once
#include "platform/core/core.h"

class PopAnimation : public pel::Component {
 public:
  bool bPlayOnEnable = true;
  /// Factor of fTargetScale over the pop (0..1).
  pel::Curve acScaleCurve;
  float fTargetScale = 1;
  /// Seconds.
  float fAnimationTime = 1;

  pel::Routine Pop();

 protected:
  void OnEnable() override;
};
