// CameraController: pans, tilts, turns and zooms the camera rig's pivot from the input record.
#pragma once
#include "platform/core/core.h"

class CameraController : public pel::Component {
 public:
  static inline pel::Ref<CameraController> instance;
  static inline pel::Ref<CameraController> singleton;

  /// Set by the tutorial; no camera step reads it.
  bool bAllowCamMouseRotation = true;
  /// A two-finger pinch is in progress.
  bool movingNow = false;

  float FMovementWithKeys() const { return fMovementWithKeys; }
  float FMovementWithMouse() const { return fMovementWithMouse; }
  float FRotationWithKeys() const { return fRotationWithKeys; }
  float FRotationWithMouse() const { return fRotationWithMouse; }

  /// The four tutorial totals become 0.
  void ResetTutorialStats();
  /// Turns the desired view by 5 degrees.
  void AddRotationLeft();
  void AddRotationRight();
  /// Puts the pivot back over the origin at once.
  void SetToDefaultPos();

 protected:
  void Awake() override;

  // Tutorial totals of the movement the player made with each control.
  float fMovementWithKeys = 0;
  float fMovementWithMouse = 0;
  float fRotationWithKeys = 0;
  float fRotationWithMouse = 0;
};
