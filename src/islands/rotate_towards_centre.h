// RotateTowardsCentre: at start turns its object's forward axis part of the way towards the island centre.
#pragma once
#include "platform/core/core.h"

class RotateTowardsCentre : public pel::Component {
 public:
  float fRotateAmount = 1;  ///< 0 keeps the forward axis, 1 points it at the centre
  pel::Vector3 v3Centre{0, 0, 0};
  pel::Ref<pel::Transform> trThisTransform;

  void Rotate();

 protected:
  void Start() override;
};
