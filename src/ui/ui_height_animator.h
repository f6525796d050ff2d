// UIHeightAnimator: a panel that grows to its target height after it is shown.
#pragma once
#include "platform/core/core.h"
#include "platform/core/curve.h"
#include "platform/ui/rect_transform.h"

class UIHeightAnimator : public pel::Component {
 public:
  float targetHeight = 0;
  /// Fraction of the target height over normalised time 0..1.
  pel::Curve animationCurve = pel::Curve::Linear(0, 0, 1, 1);
  float animationLenght = 1.5f;  ///< seconds of growth
  float delay = 0.5f;            ///< seconds before it starts
  pel::Ref<pel::RectTransform> thisRT;

  pel::Routine Play();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
