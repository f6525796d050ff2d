// RotateTowards: keeps its object looking at a target object or at the main camera.
#pragma once
#include "platform/core/core.h"

class RotateTowards : public pel::Component {
 public:
  pel::Ref<pel::GameObject> goRotateTowards;
  bool bRotateTowardsMainCam = false;
  pel::Vector3 v3Up{0, 1, 0};  ///< up hint of the look
  pel::Ref<pel::Transform> trans;

 protected:
  void Start() override;
  void Update() override;
};
