// Emitter shapes: where each one starts particles and which way it sends them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/anim/particle_shape.h"

namespace pel {
namespace {

// Samples emitter shapes directly, without a particle system. Each row sets up a fresh
// ParticleShape, and the shared loop draws 400 samples from it with a fixed seed, passing each to
// the row's check. A check answers with an empty string for a good sample and a message otherwise,
// and the loop stops at the first message. The loop also follows the extent along x, because a
// shape that always returned one valid point would pass the checks alone.
struct ShapeCase {
  const char* what;
  std::function<void(ParticleShape&)> setup;
  /// Checks one sample; returns a message when it is wrong.
  std::function<std::string(const ParticleShape::Sample&)> check;
  /// The samples must spread at least this far along x (0: no check).
  float xSpread;
};

// Empty means within tolerance, the same convention as the row checks, so a check can return this
// result directly or chain several and keep the first message.
std::string Near(float got, float want, const char* what, float tol = 1e-4f) {
  return std::abs(got - want) <= tol ? "" : std::string(what) + " " + std::to_string(got) + " != " + std::to_string(want);
}

TEST(ParticleShapeTest, EachShapeStartsParticlesWhereItSaysAndAimsThemItsWay) {
  const ShapeCase cases[] = {
      {"sphere surface: radius 2, heading outward",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Sphere; s.radius = 2; s.radiusThickness = 0; },
       [](const ParticleShape::Sample& p) {
         std::string e = Near(glm::length(p.position), 2, "radius");
         // Dividing by 2 gives a unit vector only because the radius was just found to be 2; the
         // dot product with the unit direction is then 1 when both point the same way.
         return e.empty() ? Near(glm::dot(p.direction, p.position / 2.0f), 1, "outward") : e;
       },
       3},
      {"sphere volume: inside radius 2",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Sphere; s.radius = 2; },
       [](const ParticleShape::Sample& p) { return glm::length(p.position) <= 2.0001f ? "" : std::string("outside"); },
       3},
      {"hemisphere: the +z half",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Hemisphere; s.radius = 1; },
       [](const ParticleShape::Sample& p) {
         return p.position.z >= 0 && p.direction.z >= 0 ? "" : std::string("below the rim");
       },
       1.5f},
      {"cone from a point: within 30 degrees of +z",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Cone; s.radius = 0; s.angle = 30; },
       [](const ParticleShape::Sample& p) {
         if (glm::length(p.position) > 1e-5f) return std::string("moved off the apex");
         return Angle(p.direction, vec3::forward) <= 30.01f ? "" : std::string("outside the cone");
       },
       0},
      {"cone rim: a ring of radius 1 opening at the full angle",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Cone; s.radius = 1; s.radiusThickness = 0; s.angle = 30; },
       [](const ParticleShape::Sample& p) {
         // Vector2 drops z, so this is the distance from the cone's axis; the next step checks
         // separately that the point lies in the base plane.
         std::string e = Near(glm::length(Vector2(p.position)), 1, "ring radius");
         if (e.empty()) e = Near(p.position.z, 0, "base plane");
         if (e.empty()) e = Near(Angle(p.direction, vec3::forward), 30, "opening", 0.01f);
         // It opens away from the axis, not toward it.
         if (e.empty() && glm::dot(Vector2(p.direction), Vector2(p.position)) <= 0) e = "heads inward";
         return e;
       },
       1.5f},
      {"cone turned up by -90 about x",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Cone; s.radius = 0; s.angle = 10; s.rotation = Euler(-90, 0, 0); },
       [](const ParticleShape::Sample& p) { return Angle(p.direction, vec3::up) <= 10.01f ? "" : std::string("not up"); },
       0},
      {"box: inside its size, heading +z",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Box; s.boxSize = {2, 4, 6}; s.position = {0, 10, 0}; },
       [](const ParticleShape::Sample& p) {
         // Takes the shape's own offset away first. The size 2, 4, 6 is a full extent, so the
         // limits on either side of the centre are 1, 2 and 3.
         Vector3 q = p.position - Vector3(0, 10, 0);
         if (std::abs(q.x) > 1 || std::abs(q.y) > 2 || std::abs(q.z) > 3) return std::string("outside the box");
         return Near(p.direction.z, 1, "direction");
       },
       1.6f},
      {"edge: along x, heading +y",
       [](ParticleShape& s) { s.shapeType = ParticleShapeType::Edge; s.radius = 3; },
       [](const ParticleShape::Sample& p) {
         // The radius is half the edge's length: x runs from -3 to 3, a spread of 6 at most, of
         // which the row demands more than 5.
         if (std::abs(p.position.x) > 3 || p.position.y != 0 || p.position.z != 0) return std::string("off the edge");
         return Near(p.direction.y, 1, "direction");
       },
       5},
      {"disabled: the origin, heading +z",
       [](ParticleShape& s) { s.enabled = false; },
       [](const ParticleShape::Sample& p) {
         return p.position == Vector3(0) && p.direction == vec3::forward ? "" : std::string("moved");
       },
       0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleShape shape;
    c.setup(shape);
    // The seed is the same for each row, so a failing sample number can be reproduced and adding a
    // row does not change the samples of the others.
    ParticleRandom rng(7);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 400; ++i) {
      ParticleShape::Sample s = shape.Pick(rng);
      // Row checks rely on unit length: a direction whose z is 1 points exactly along +z only if
      // its length is 1 as well.
      ASSERT_NEAR(glm::length(s.direction), 1, 1e-4f);
      std::string e = c.check(s);
      ASSERT_TRUE(e.empty()) << e << " at sample " << i;
      lo = std::min(lo, s.position.x);
      hi = std::max(hi, s.position.x);
    }
    // Rows with a spread of 0 are skipped, since a cone starting from a point or a disabled shape
    // keeps its samples at one place.
    if (c.xSpread > 0) {
      EXPECT_GT(hi - lo, c.xSpread);
    }
  }
}

TEST(ParticleShapeTest, RandomSequencesRepeatBySeedAndStayInRange) {
  ParticleRandom a(5), b(5), c(6);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float va = a.Value();
    EXPECT_EQ(va, b.Value());
    // One difference in 100 draws is enough; single values of two seeds may coincide, so requiring
    // a difference at each draw would be too strict.
    if (va != c.Value()) differs = true;
    EXPECT_GE(va, 0);
    EXPECT_LT(va, 1);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace pel
