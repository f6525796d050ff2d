// MoveWithCursor: a pointer visual that follows the pointer and pulses larger on a click.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class MoveWithCursor : public pel::Component {
 public:
  float fScaleOnClick = 1.2f;
  float fAnimationTime = 0.2f;  ///< seconds back to the original scale
  float fAnimationTimer = 1;
  float fCurrAnimTime = 0;
  pel::Ref<pel::Transform> tThisTransform;
  pel::Vector3 v3OriginalScale{1, 1, 1};

 protected:
  void Start() override;
  void Update() override;
};
