// Math helpers with the game's conventions.
#include <gtest/gtest.h>

#include "platform/core/curve.h"
#include "platform/core/math.h"

namespace pel {
namespace {

// Checks the rotation, damping, interpolation and curve helpers against results that can be worked
// out by hand. ExpectNear compares vectors one component at a time with an absolute tolerance,
// because rotations built from sines and cosines miss round values by a few float steps. The tests
// share no state; the one value carried between calls is the velocity that SmoothDamp updates
// through its reference argument.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, RoundHalfEven) {
  // Ties go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
  const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                                           {1.5f, 2}, {2.4f, 2}, {2.6f, 3},   {-0.4f, 0},  {7.0f, 7}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(MathTest, EulerAndLookRotation) {
  ExpectNear(Euler(0, 90, 0) * Vector3(0, 0, 5), Vector3(5, 0, 0));
  EXPECT_NEAR(EulerAngles(LookRotation(Vector3(1, 0, 0))).y, 90.0f, 1e-3f);
  // z first, then x, then y: a roll of the forward axis changes nothing about where forward points.
  ExpectNear(Euler(0, 0, 90) * vec3::forward, vec3::forward);
  ExpectNear(Euler(90, 0, 0) * vec3::forward, vec3::down);
  ExpectNear(Euler(30, 60, 45) * Vector3(1, 2, 3),
             AngleAxis(60, vec3::up) * (AngleAxis(30, vec3::right) * (AngleAxis(45, vec3::forward) * Vector3(1, 2, 3))));
  // Rotations are compared, not angles, since different angle triples can describe the same
  // rotation.
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 5, 200), Vector3(0, 270, 0), Vector3(80, 100, 10)}) {
    Quaternion q = Euler(e);
    EXPECT_LT(Angle(Euler(EulerAngles(q)), q), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  EXPECT_EQ(glm::cross(vec3::up, vec3::forward), vec3::right);
  // The direction has length 3, yet the rotated forward axis must come out with length 1.
  ExpectNear(LookRotation(Vector3(0, 0, -3)) * vec3::forward, vec3::back);
}

TEST(MathTest, SmoothDampApproachesWithoutOvershoot) {
  float v = 0, x = 0;
  float prev = 0;
  for (int i = 0; i < 600; ++i) {
    x = SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
    ASSERT_GE(x, prev);
    prev = x;
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  v = 0;
  // Half a second with smooth time 0.3 covers most of the way but not all of it.
  float y = 0;
  for (int i = 0; i < 30; ++i) y = SmoothDamp(y, 1.0f, v, 0.3f, 1.0f / 60.0f);
  EXPECT_GT(y, 0.6f);
  EXPECT_LT(y, 0.9f);
  // Maximum speed limits the step.
  v = 0;
  // At top speed 1, a step of 0.1 covers about 0.1 units.
  float z = SmoothDamp(0.0f, 100.0f, v, 1.0f, 0.1f, 1.0f);
  EXPECT_LT(z, 0.2f);
}

TEST(MathTest, InverseLerpAndSlerp) {
  // Equal ends would divide by zero; the expected answer is 0.
  EXPECT_EQ(InverseLerp(3, 3, 5), 0.0f);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  // (9 - 2) / (4 - 2) is 3.5, clamped to 1.
  EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
  // Direction and length blend separately: 45 degrees, and halfway between lengths 1 and 2.
  ExpectNear(Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
}

TEST(CurveTest, EvaluateClampsAndInterpolates) {
  EXPECT_EQ(Curve().Evaluate(3), 0.0f);
  Curve one({{1, 4, 0, 0}});
  EXPECT_EQ(one.Evaluate(-10), 4.0f);
  EXPECT_EQ(one.Evaluate(10), 4.0f);
  Curve lin = Curve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(lin.Evaluate(1), 2.0f);
  EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(lin.Evaluate(5), 4.0f);
  // A cubic with zero slope at both ends follows 3t² - 2t³: 0.5 at the middle, 0.028 at 0.1.
  Curve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat tangents ease in
  Curve steps({{0, 5, 0, 0}, {7, 5, 0, 0}, {8, 4, 0, 0}});
  EXPECT_FLOAT_EQ(steps.Evaluate(3), 5.0f);
  EXPECT_FLOAT_EQ(steps.Evaluate(8), 4.0f);
}

}  // namespace
}  // namespace pel
