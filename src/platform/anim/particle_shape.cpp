// Start positions and directions of each emitter shape, and the shape's content registration.
#include "platform/anim/particle_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/content/registry.h"

namespace pel {
namespace {

/// A radius in [r * (1 - thickness), r], uniform over the area (2D) or volume (3D).
float ShellRadius(ParticleRandom& rng, float r, float thickness, int dims) {
  float inner = 1 - Clamp01(thickness);
  // Drawing uniformly between the squared or cubed bounds and taking the root afterwards keeps the
  // density even. In 3D, thickness 0.5 gives lo 0.125, and a draw of u = 0.5625 lands at about
  // 0.825 r.
  float lo = dims == 3 ? inner * inner * inner : inner * inner;
  float u = lo + (1 - lo) * rng.Value();
  return r * (dims == 3 ? std::cbrt(u) : std::sqrt(u));
}

}  // namespace

ParticleShape::Sample ParticleShape::Pick(ParticleRandom& rng) const {
  // A disabled shape returns this default before any random draw and before its own rotation and
  // offset. Box sets no direction, so it keeps the +z from here.
  Sample s{Vector3(0), Vector3(0, 0, 1)};
  if (!enabled) return s;
  switch (shapeType) {
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
      Vector3 d = rng.OnUnitSphere();
      if (shapeType == ParticleShapeType::Hemisphere) d.z = std::abs(d.z);
      s.direction = d;
      s.position = d * ShellRadius(rng, radius, radiusThickness, 3);
      break;
    }
    case ParticleShapeType::Cone: {
      Vector2 dir = rng.InsideUnitCircle();
      float len = glm::length(dir);
      Vector2 unit = len > 1e-6f ? dir / len : Vector2(1, 0);
      // With a radius, r is a fresh share of it. With radius 0 every particle starts at the apex,
      // and the disc draw's own length stands in so the headings still fill the cone.
      float r = radius > 0 ? ShellRadius(rng, 1.0f, radiusThickness, 2) : len;
      // The direction opens with the distance from the axis: the rim heads out at the full angle.
      float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * kDeg2Rad) * r;
      s.position = Vector3(unit * (r * radius), 0);
      // At angle 45 and r 0.5 the spread is 0.5, about 26.6 degrees off the axis. The clamp to 89
      // keeps the tangent from running away near 90.
      s.direction = Normalized(Vector3(unit * spread, 1));
      break;
    }
    case ParticleShapeType::Box:
      s.position = Vector3(rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f)) * boxSize;
      break;
    case ParticleShapeType::Edge:
      s.position = Vector3(rng.Range(-radius, radius), 0, 0);
      s.direction = Vector3(0, 1, 0);
      break;
  }
  if (randomDirectionAmount > 0)
    s.direction = Normalized(glm::mix(s.direction, rng.OnUnitSphere(), Clamp01(randomDirectionAmount)));
  // Mixing opposite directions can cancel them out; a near-zero result falls back to +z.
  if (glm::dot(s.direction, s.direction) < 1e-12f) s.direction = Vector3(0, 0, 1);
  // Rotation comes before the offset, so the shape turns about its own origin.
  s.position = rotation * s.position + position;
  s.direction = rotation * s.direction;
  return s;
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::ParticleShapeType) {
  PEL_VALUE(Sphere);
  PEL_VALUE(Hemisphere);
  PEL_VALUE(Cone);
  PEL_VALUE(Box);
  PEL_VALUE(Edge);
}
PEL_REGISTER_RECORD(pel::ParticleShape) {
  PEL_FIELD(enabled);
  PEL_FIELD(shapeType);
  PEL_FIELD(radius);
  PEL_FIELD(radiusThickness);
  PEL_FIELD(angle);
  PEL_FIELD(boxSize);
  PEL_FIELD(position);
  PEL_FIELD(rotation);
  PEL_FIELD(randomDirectionAmount);
}
