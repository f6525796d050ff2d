// CameraZoom: the wheel's zoom, moving the camera along its forward axis (or narrowing its view).
#pragma once
#include "platform/core/core.h"

class InputManager;
class SaveLoadManager;
namespace pel {
class Camera;
}

class CameraZoom : public pel::Component {
 public:
  static inline pel::Ref<CameraZoom> singleton;

  /// The UI camera, zoomed alongside unless it already moves with this object.
  pel::Ref<pel::Camera> camUICam;
  bool bZoomWithPosition = true;
  /// The unzoomed local position.
  pel::Vector3 v3OriginalLocalPos{0, 0, 0};
  float fMaxZoomOffset = 2;  ///< units along forward at full zoom
  float fZoomStep = 0.1f;    ///< zoom per rotation step
  pel::Ref<InputManager> inputManager;
  bool bZoomWithFOV = false;
  float fStartFOV = 50;      ///< degrees
  float fMaxFOVOffset = 30;  ///< degrees at full zoom
  pel::Ref<SaveLoadManager> saveLoadManager;
  float fResetTime = 1;  ///< seconds of the ease back to the default zoom
  /// 0 = default, 1 = closest.
  float fCurrentZoom01 = 0;
  pel::Ref<pel::Transform> uiCamTransform;
  pel::Ref<pel::Camera> cam;

  float FCurrentZoom01() const { return fCurrentZoom01; }
  /// Stops the running ease and eases back to the default zoom over fResetTime.
  void ResetZoom();
  /// Applies fCurrentZoom01.
  void UpdateZoom();
  pel::Routine ZoomToDefault(float duration);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool bApplied_ = false;
};
