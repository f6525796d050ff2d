// GroundedChecker: the downward probe and its verdicts.
#include "buildings/grounded_checker.h"

#include "platform/content/registry.h"
#include "platform/physics/physics.h"

float GroundedChecker::FCheckInside(pel::LayerMask lm) {
  const pel::Vector3 origin = transform()->position() + pel::vec3::up * fScanOffset;
  pel::RaycastHit hit;
  if (!pel::Physics::Raycast(origin, pel::vec3::down, hit, 10000000.0f, lm)) return -1.0f;
  if (hit.distance < fScanRange) return hit.distance;
  // Far below: a surface facing down means the ray started inside a solid.
  return glm::dot(hit.normal, pel::vec3::down) > 0.0f ? 0.0f : -1.0f;
}

bool GroundedChecker::BCheckGrounded(pel::LayerMask lmGrounded) { return FCheckInside(lmGrounded) >= 0.0f; }

bool GroundedChecker::BCheckGrounded(pel::LayerMask lmGrounded, pel::LayerMask lmGroundedBreaker) {
  const float g = FCheckInside(lmGrounded);
  if (g < 0.0f) return false;
  const float b = FCheckInside(lmGroundedBreaker);
  if (b < 0.0f) return true;
  return b >= g;
}

PEL_REGISTER_COMPONENT(GroundedChecker) {
  PEL_FIELD(fScanRange);
  PEL_FIELD(fScanOffset);
}
