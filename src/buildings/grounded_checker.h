// GroundedChecker: a probe point on a building that must find building surface right beneath it.
#pragma once
#include "platform/core/core.h"

class GroundedChecker : public pel::Component {
 public:
  /// Longest accepted hit, measured from the ray's start (fScanOffset above the probe point), not
  /// from the point itself: the surface may lie at most fScanRange - fScanOffset below the point.
  float fScanRange = 0.05f;
  /// Height above the probe point at which the downward ray starts.
  float fScanOffset = 0.025f;

  /// Hit distance when the surface is within range, 0 when the probe sits inside a solid (the ray
  /// met the underside of a surface), -1 otherwise.
  virtual float FCheckInside(pel::LayerMask lm);
  virtual bool BCheckGrounded(pel::LayerMask lmGrounded);
  /// Grounded, with no breaker surface closer than the ground.
  virtual bool BCheckGrounded(pel::LayerMask lmGrounded, pel::LayerMask lmGroundedBreaker);
};
