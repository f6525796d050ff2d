// SeriTransform: construction from a live transform.
#include "persistence/seri_transform.h"

#include "platform/core/transform.h"

// Copies a live transform's placement into plain values, so later moves of the scene object do not
// change what was taken for the save file.
SeriTransform::SeriTransform(const pel::Transform& _trans, int _iVariation)
    : sv3Position(_trans.position()),
      sv3LocalScale(_trans.localScale()),
      sqRotation(_trans.rotation()),
      iVariation(_iVariation) {}

SeriTransform::SeriTransform(const pel::Transform& _trans, const pel::Vector3& _v3Offset)
    : sv3Position(_trans.position() + _v3Offset),
      sv3LocalScale(_trans.localScale()),
      sqRotation(_trans.rotation()),
      iVariation(0) {}
