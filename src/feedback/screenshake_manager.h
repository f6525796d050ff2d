// ScreenshakeManager: shakes its own transform of the camera rig by a strength that decays exponentially.
#pragma once
#include "platform/core/core.h"

class ScreenshakeManager : public pel::Component {
 public:
  static inline pel::Ref<ScreenshakeManager> singleton;

  pel::Vector3 v3BasePos{0, 0, 0};  ///< local position at start
  pel::Ref<pel::Transform> trans;
  float fShake = 0;                ///< present strength
  float fShakeDecayDuration = 0.5f;  ///< share of the strength kept per 0.1 s
  pel::Vector3 v3MaxPositionShake{0, 0, 0};  ///< largest random offset per axis at strength 1
  pel::Vector3 v3MaxRotationShake{0, 0, 0};  ///< largest random rotation per axis, degrees, at strength 1
  pel::Vector3 v3InstantPosition{0, 0, 0};   ///< offset in proportion to the strength, every frame
  pel::Vector3 v3InstantRotation{0, 0, 0};   ///< rotation in proportion to the strength, every frame
  float fMaxUpdatesPerSec = 60;  ///< highest rate of new random values
  pel::Vector3 v3CurrentRotation{0, 0, 0}, v3CurrentOffset{0, 0, 0};
  float fCooldown = 0;
  float fX = 0, fY = 0, fZ = 0;

  /// A weaker shake never cuts a stronger one short.
  static void Shake(float _fStrength);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
