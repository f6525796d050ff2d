// HoverAnimation: local y follows a sine of the time since start; x and z stay.
#include "feedback/hover_animation.h"

#include <cmath>

#include "platform/content/registry.h"

void HoverAnimation::Start() { fAnimationOffset = pel::Random::Range(0.0f, 1.0f); }

void HoverAnimation::Update() {
  pel::Vector3 p = transform()->localPosition();
  p.y = v3StartPos.y + std::sin((pel::Time::time + fAnimationOffset) * fAnimSpeed) * fMaxHeightOffset;
  transform()->SetLocalPosition(p);
}

PEL_REGISTER_COMPONENT(HoverAnimation) {
  PEL_FIELD(fMaxHeightOffset);
  PEL_FIELD(fAnimSpeed);
  PEL_FIELD(v3StartPos);
}
