// ScreenshakeManager: decay, random offsets at a capped rate and the instant parts.
#include "feedback/screenshake_manager.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/engine.h"

PEL_RESET_HOOK(screenshake_manager) { ScreenshakeManager::singleton = nullptr; }

namespace {
// Below this the shake is over: the strength becomes 0 so the rig is back exactly at its pose.
constexpr float kShakeOver = 1e-3f;
}  // namespace

void ScreenshakeManager::Awake() { singleton = this; }

void ScreenshakeManager::Start() {
  trans = transform();
  v3BasePos = transform()->localPosition();
}

void ScreenshakeManager::Shake(float _fStrength) {
  if (!singleton) return;
  singleton->fShake = std::max(singleton->fShake, _fStrength);
}

void ScreenshakeManager::Update() {
  if (!trans) return;
  const float dt = pel::Time::deltaTime;
  fShake *= std::pow(fShakeDecayDuration, 10 * dt);
  if (fShake < kShakeOver) fShake = 0;

  fCooldown -= dt;
  v3CurrentOffset = pel::vec3::zero;
  v3CurrentRotation = pel::vec3::zero;
  if (fCooldown <= 0) {
    fCooldown = pel::Clamp(fCooldown + 1 / fMaxUpdatesPerSec, -1.0f, 1.0f);
    if (fShake > 0.01f) {
      auto draw = [this](float max) { return max * (pel::Random::value() - 0.5f) * 2 * fShake; };
      fX = draw(v3MaxPositionShake.x);
      fY = draw(v3MaxPositionShake.y);
      fZ = draw(v3MaxPositionShake.z);
      v3CurrentOffset = {fX, fY, fZ};
      const float rx = draw(v3MaxRotationShake.x);
      const float ry = draw(v3MaxRotationShake.y);
      const float rz = draw(v3MaxRotationShake.z);
      v3CurrentRotation = {rx, ry, rz};
    }
  }
  v3CurrentRotation += v3InstantRotation * fShake;
  v3CurrentOffset += v3InstantPosition * fShake;
  const pel::Vector3 p = v3BasePos + v3CurrentOffset;
  const pel::Quaternion q = pel::Euler(v3CurrentRotation);
  // At rest the transform is left alone, so nothing below it counts as moved.
  if (p != trans->localPosition() || q != trans->localRotation()) trans->SetLocalPositionAndRotation(p, q);
}

PEL_REGISTER_COMPONENT(ScreenshakeManager) {
  PEL_FIELD(fShakeDecayDuration);
  PEL_FIELD(v3MaxPositionShake);
  PEL_FIELD(v3MaxRotationShake);
  PEL_FIELD(v3InstantPosition);
  PEL_FIELD(v3InstantRotation);
  PEL_FIELD(fMaxUpdatesPerSec);
}
