// Animated properties: the names clips use, and reading and writing them on bound objects.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/material.h"

namespace pel {
class Graphic;
class MeshRenderer;
class RectTransform;
}  // namespace pel

namespace pel::detail {

enum class PropertyKind : uint8_t {
  LocalPosition,     ///< "localPosition.x|y|z"
  LocalEuler,        ///< "localEulerAngles.x|y|z" (degrees)
  LocalScale,        ///< "localScale.x|y|z"
  AnchoredPosition,  ///< "anchoredPosition.x|y" (rect transforms)
  SizeDelta,         ///< "sizeDelta.x|y" (rect transforms)
  GraphicColor,      ///< "color.r|g|b|a" (the object's graphic)
  Active,            ///< "active" (stepped: the object is active while the value is at least 0.5)
  MaterialColor,     ///< "material.color.r" or "material._Name.r" (the renderer's own copy)
};

/// A parsed property name: what it animates and which channel (x/r = 0 ... w/a = 3).
struct PropertyName {
  PropertyKind kind = PropertyKind::LocalPosition;
  int channel = 0;
  std::string materialProperty;  ///< MaterialColor only: "_Color", "_EmissionColor", ...
};

/// False with `error` saying what names exist when `text` names no animatable property.
bool ParsePropertyName(const std::string& text, PropertyName& out, std::string& error);

/// One animated value of a bound object: a vector-like property read and written whole, so
/// several channels of one property cost one write.
struct PropertyTarget {
  Ref<Object> alive;  ///< the object or component written (none once destroyed)
  GameObject* go = nullptr;
  Transform* transform = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  MeshRenderer* renderer = nullptr;
  MaterialPtr material;  ///< the renderer's own copy, made at bind time
  // The Euler angles last written, so channels a clip leaves alone keep their authored angles
  // rather than whatever the rotation reads back as.
  mutable Vector3 lastEuler{0, 0, 0};
  mutable Quaternion lastRotation{1, 0, 0, 0};
  mutable bool hasLastEuler = false;

  bool bound() const { return static_cast<bool>(alive); }
  /// Finds what `kind` writes on `go`; false (and unbound) when the object lacks it.
  bool Bind(GameObject* go, PropertyKind kind, const std::string& materialProperty);
  /// The property's current value (4 channels; unused ones 0).
  Vector4 Read(PropertyKind kind, const std::string& materialProperty) const;
  void Write(PropertyKind kind, const std::string& materialProperty, const Vector4& v) const;
};

/// Channels a kind has (1 for the active flag, 2 for rect vectors, 3, or 4 for colours).
int ChannelCount(PropertyKind kind);

}  // namespace pel::detail
