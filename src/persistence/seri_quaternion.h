// SeriQuaternion: a rotation in the form the save file stores, kept as taken (not normalised).
#pragma once
#include "platform/core/math.h"

class SeriQuaternion {
 public:
  float fX = 0.0f;
  float fY = 0.0f;
  float fZ = 0.0f;
  float fW = 0.0f;

  SeriQuaternion() = default;
  explicit SeriQuaternion(const pel::Quaternion& q) : fX(q.x), fY(q.y), fZ(q.z), fW(q.w) {}

  pel::Quaternion Q() const { return pel::Quaternion(fW, fX, fY, fZ); }
  void SetQ(const pel::Quaternion& q) {
    fX = q.x;
    fY = q.y;
    fZ = q.z;
    fW = q.w;
  }
  bool operator==(const SeriQuaternion&) const = default;
};
