// SeriTransform: a scene object's placement (and building variation) as the save file stores it.
#pragma once
#include "persistence/seri_quaternion.h"
#include "persistence/seri_vector3.h"

namespace pel {
class Transform;
}

class SeriTransform {
 public:
  SeriVector3 sv3Position;
  SeriVector3 sv3LocalScale;
  SeriQuaternion sqRotation;
  int iVariation = 0;

  SeriTransform() = default;
  /// World position, local scale and world rotation of the transform, with the building variation.
  SeriTransform(const pel::Transform& _trans, int _iVariation);
  /// As above with the position moved by the offset; variation 0 (terrain assets).
  SeriTransform(const pel::Transform& _trans, const pel::Vector3& _v3Offset);

  pel::Vector3 V3GetPosition() const { return sv3Position.V3(); }
  pel::Vector3 V3GetScale() const { return sv3LocalScale.V3(); }
  pel::Quaternion QGetRotation() const { return sqRotation.Q(); }
  bool operator==(const SeriTransform&) const = default;
};
