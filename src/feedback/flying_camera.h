// FlyingCamera: a free-flying inspection camera on the raw devices, outside the normal rig.
#pragma once
#include "platform/core/core.h"

class FlyingCamera : public pel::Component {
 public:
  float movementSpeed = 1;  ///< units per second
  float lookSpeed = 1;      ///< degrees per second per unit of mouse movement
  float pitch = 0;
  float yaw = 0;

 protected:
  void Start() override;
  void Update() override;
};
