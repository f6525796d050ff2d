// HoverAnimation: a vertical bobbing of its object.
#pragma once
#include "platform/core/core.h"

class HoverAnimation : public pel::Component {
 public:
  /// Local units.
  float fMaxHeightOffset = 1;
  /// Radians per second.
  float fAnimSpeed = 1;
  /// Only y is used: the height bobbed about.
  pel::Vector3 v3StartPos{0, 0, 0};
  /// Phase, drawn at start so neighbours do not bob in step.
  float fAnimationOffset = 0;

 protected:
  void Start() override;
  void Update() override;
};
