// ParticleShape: where new particles start and which way they head, in the system's local frame.
#pragma once
#include "platform/anim/particle_random.h"
#include "platform/core/math.h"

namespace pel {

/// Sphere and Hemisphere emit outward from the centre (the hemisphere is the half toward +z);
/// Cone emits along +z from a disc of `radius`, opening by `angle`; Box emits along +z from inside
/// a box of `boxSize`; Edge emits along +y from a line of length 2 * radius along x. Rotate the
/// shape to aim it: "rotation": [-90, 0, 0] turns +z into +y (up).
enum class ParticleShapeType { Sphere, Hemisphere, Cone, Box, Edge };

struct ParticleShape {
  bool enabled = true;  ///< off: every particle starts at the origin heading +z
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float radius = 1;
  /// Share of the radius particles start in, from the surface inwards: 0 on the surface (a
  /// shell, a ring for the cone), 1 anywhere inside.
  float radiusThickness = 1;
  float angle = 25;  ///< cone half-angle, degrees, 0..90
  Vector3 boxSize{1, 1, 1};
  Vector3 position{0, 0, 0};  ///< offset of the shape in the system's frame
  Quaternion rotation{1, 0, 0, 0};  ///< authored as Euler degrees
  float randomDirectionAmount = 0;  ///< 0 keeps the shape's direction, 1 heads anywhere

  struct Sample {
    Vector3 position;
    Vector3 direction;  ///< unit length
  };
  Sample Pick(ParticleRandom& rng) const;
};

}  // namespace pel
