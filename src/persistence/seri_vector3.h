// SeriVector3: a 3-vector in the form the save file stores.
#pragma once
#include "platform/core/math.h"

class SeriVector3 {
 public:
  float fX = 0.0f;
  float fY = 0.0f;
  float fZ = 0.0f;

  SeriVector3() = default;
  explicit SeriVector3(const pel::Vector3& v) : fX(v.x), fY(v.y), fZ(v.z) {}

  pel::Vector3 V3() const { return {fX, fY, fZ}; }
  void SetV3(const pel::Vector3& v) {
    fX = v.x;
    fY = v.y;
    fZ = v.z;
  }
  bool operator==(const SeriVector3&) const = default;
};
