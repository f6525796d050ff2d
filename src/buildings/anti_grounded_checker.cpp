// AntiGroundedChecker: the inverted verdicts.
#include "buildings/anti_grounded_checker.h"

#include "platform/content/registry.h"

// Passes when FCheckInside is negative for the ground, or when the breaker's value is not negative
// and below the ground's: ground 2.0 with breaker 0.5 passes, equal values fail.
bool AntiGroundedChecker::BCheckGrounded(pel::LayerMask lmGrounded) { return !(FCheckInside(lmGrounded) >= 0.0f); }

bool AntiGroundedChecker::BCheckGrounded(pel::LayerMask lmGrounded, pel::LayerMask lmGroundedBreaker) {
  const float g = FCheckInside(lmGrounded);
  if (g < 0.0f) return true;
  const float b = FCheckInside(lmGroundedBreaker);
  if (b < 0.0f) return false;
  return b < g;
}

PEL_REGISTER_COMPONENT(AntiGroundedChecker) { PEL_BASE(GroundedChecker); }
