// FaceCamera: turns one of its object's axes part of the way towards the main camera every frame.
#pragma once
#include "platform/core/core.h"

class FaceCamera : public pel::Component {
 public:
  enum class FaceMode { forward = 0, up = 1, right = 2 };

  float fBlendFactor = 1;  ///< 0 keeps the axis it had at start, 1 points it at the camera
  /// The camera counts as level with the object, so the object only turns about its vertical.
  bool bDontTilt = false;
  FaceMode faceMode = FaceMode::up;
  pel::Vector3 v3OriginalUp{0, 0, 0};  ///< the chosen axis at start

 protected:
  void Start() override;
  void Update() override;
};
