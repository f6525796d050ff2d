// AntiGroundedChecker: a probe point that must have empty space (or a breaker) beneath it.
#pragma once
#include "buildings/grounded_checker.h"

class AntiGroundedChecker : public GroundedChecker {
 public:
  bool BCheckGrounded(pel::LayerMask lmGrounded) override;
  bool BCheckGrounded(pel::LayerMask lmGrounded, pel::LayerMask lmGroundedBreaker) override;
};
