// Camera math: world <-> screen, rays through the screen, field of view, the GL matrices, Camera::main.
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/world.h"

namespace pel {
namespace {

// Cameras are placed at known poses and their projections are checked against hand-computed
// values, against their own inverse and against the GL matrices. The screen size is shared state
// outside the camera, so the projection tests set it before they project anything. Tests that loop
// over cameras destroy each one before making the next. The last test covers how the main camera
// is chosen.
class CameraTest : public test::World {
 protected:
  // The default tag is the one Camera::main looks for, so a camera that must not become main needs
  // another tag. Angles are in degrees.
  Camera* MakeCamera(const Vector3& pos, const Vector3& euler, float fov = 60, std::string tag = "MainCamera") {
    GameObject* go = GameObject::Create("Camera");
    go->tag = std::move(tag);
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(Euler(euler));
    Camera* cam = go->AddComponent<Camera>();
    cam->fieldOfView = fov;
    return cam;
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Pose {
  Vector3 position, euler;
  float fov;
  int width, height;
};
// The poses cover no rotation, pitch with yaw, added roll, and a look straight down on a portrait
// screen.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60, 1280, 720},
    {{3, 12, -14}, {40, 25, 0}, 50, 1280, 720},
    {{-7, 2, 5}, {-10, 200, 15}, 35, 800, 480},
    {{0, 30, 0}, {90, 0, 0}, 90, 720, 1280},
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
  for (const Pose& p : kPoses) {
    detail::ScreenBackend::SetSize(p.width, p.height);
    Camera* cam = MakeCamera(p.position, p.euler, p.fov);
    // Some points lie off the smaller screens, such as y = 600 on a height of 480, so the mapping
    // has to hold beyond the edges too.
    for (Vector3 s : {Vector3(0, 0, 1), Vector3(640, 360, 10), Vector3(100, 600, 55.5f), Vector3(799, 1, 0.5f)}) {
      Vector3 w = cam->ScreenToWorldPoint(s);
      // z is the distance along the camera's forward axis.
      EXPECT_NEAR(glm::dot(w - p.position, cam->transform()->forward()), s.z, 1e-3f);
      // A pixel error grows with depth in world units, so the tolerance scales with z: 0.002 at
      // depth 1, about 0.11 at 55.5.
      ExpectNear(cam->WorldToScreenPoint(w), s, 2e-3f * std::max(1.0f, s.z));
    }
    for (Vector3 w : {Vector3(1, 2, 30), Vector3(-4, 0, 8), Vector3(10, -3, 3)}) {
      Vector3 s = cam->WorldToScreenPoint(w);
      // A point level with the camera or behind it has no usable screen position to map back from.
      if (s.z <= 0) continue;
      ExpectNear(cam->ScreenToWorldPoint(s), w, 1e-3f * std::max(1.0f, s.z));
    }
    DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, ForwardAxisProjectsToScreenCentre) {
  detail::ScreenBackend::SetSize(1280, 720);
  Camera* cam = MakeCamera({2, 5, -3}, {30, 45, 0});
  Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 17.0f;
  ExpectNear(cam->WorldToScreenPoint(ahead), {640, 360, 17}, 1e-3f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndSetsTheEdges) {
  for (float fov : {30.0f, 60.0f, 90.0f}) {
    detail::ScreenBackend::SetSize(1000, 500);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, fov);
    // At 90 degrees the half-angle is 45, so half equals d, and the top edge is 10 units up at
    // depth 10.
    float d = 10, half = std::tan(fov * 0.5f * kDeg2Rad) * d;
    // Top edge of the screen at the vertical half-angle, right edge at half-angle times aspect.
    ExpectNear(cam->WorldToScreenPoint({0, half, d}), {500, 500, d}, 1e-3f);
    // The factor 2 is the aspect of 1000 by 500, and the negative side lands on the left edge, x =
    // 0.
    ExpectNear(cam->WorldToScreenPoint({-half * 2, 0, d}), {0, 250, d}, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
    DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, RaysThroughScreenCornersFollowTheFrustum) {
  detail::ScreenBackend::SetSize(1280, 720);
  Camera* cam = MakeCamera({4, 10, -12}, {35, -20, 0}, 50);
  cam->nearClipPlane = 0.5f;
  // Half of the 50 degree field is 25, giving tanV of about 0.466 and, times 16:9, tanH of about
  // 0.829.
  float tanV = std::tan(25 * kDeg2Rad), tanH = tanV * 1280.0f / 720.0f;
  struct Corner {
    Vector3 screen;
    float sx, sy;
  };
  for (Corner c : {Corner{{0, 0, 0}, -1, -1}, Corner{{1280, 0, 0}, 1, -1}, Corner{{0, 720, 0}, -1, 1},
                   Corner{{1280, 720, 0}, 1, 1}}) {
    Ray ray = cam->ScreenPointToRay(c.screen);
    // Undoing the camera's rotation lets one expected direction serve whatever the pose is.
    Vector3 local = Inverse(cam->transform()->rotation()) * ray.direction;
    Vector3 expected = Normalized(Vector3(c.sx * tanH, c.sy * tanV, 1));
    ExpectNear(local, expected, 1e-5f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
    // The ray starts on the near plane and every point along it lands on the same pixel.
    EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->position(), cam->transform()->forward()), 0.5f, 1e-5f);
    // Depth is not compared, since 40 units along a slanted ray is less than 40 along the forward
    // axis.
    Vector3 s = cam->WorldToScreenPoint(ray.GetPoint(40));
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
  }
}

TEST_F(CameraTest, GlMatricesAgreeWithWorldToScreen) {
  for (const Pose& p : kPoses) {
    detail::ScreenBackend::SetSize(p.width, p.height);
    Camera* cam = MakeCamera(p.position, p.euler, p.fov);
    for (bool ortho : {false, true}) {
      cam->orthographic = ortho;
      // The world-to-camera matrix applies first, so it stands on the right.
      Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
      for (Vector3 s : {Vector3(10, 20, 5), Vector3(300, 400, 50)}) {
        Vector3 w = cam->ScreenToWorldPoint(s);
        Vector4 clip = vp * Vector4(w, 1);
        Vector3 ndc = Vector3(clip) / clip.w;
        // The -1 to 1 range maps onto 0 to width: pixel 10 of 1280 comes from ndc.x = -0.984.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * p.width, s.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * p.height, s.y, 1e-2f);
        EXPECT_GT(ndc.z, -1.0f);  // inside the depth range
        EXPECT_LT(ndc.z, 1.0f);
      }
    }
    DestroyImmediate(cam->gameObject());
  }
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
  detail::ScreenBackend::SetSize(800, 600);
  Camera* cam = MakeCamera({0, 5, 0}, {90, 0, 0});
  cam->orthographic = true;
  cam->orthographicSize = 3;
  // Opposite corners are used because perspective rays would spread most there, while orthographic
  // rays differ in origin alone.
  Ray a = cam->ScreenPointToRay({0, 0, 0}), b = cam->ScreenPointToRay({800, 600, 0});
  ExpectNear(a.direction, {0, -1, 0}, 1e-6f);
  ExpectNear(b.direction, {0, -1, 0}, 1e-6f);
  // Looking straight down, screen up is world +z; half height 3, half width 4.
  ExpectNear(b.origin - a.origin, {8, 0, 6}, 1e-4f);
}

TEST_F(CameraTest, ViewportRectOffsetsScreenPoints) {
  detail::ScreenBackend::SetSize(1000, 800);
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->rect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
  EXPECT_EQ(cam->pixelRect(), Rect(500, 200, 500, 400));
  // The viewport starts at (500, 200) and is 500 by 400, so its centre is (750, 400) and not the
  // screen's (500, 400).
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {750, 400, 5}, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // This camera is created first and stays enabled, so picking by creation order without the tag
  // would return it.
  Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0}, 60, "Untagged");
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Disabling the component and deactivating the object both take a camera off the list, which
  // leaves the untagged one.
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_EQ(Camera::allCameras()[0], ui);
}

}  // namespace
}  // namespace pel
