// Particles on screen, in a hidden offscreen window: camera-facing discs, blended far to near,
// additive light, hidden behind nearer meshes.
#include <cstdlib>
#include <memory>

#include "platform/anim/particle_draw_list.h"
#include "platform/anim/particle_system.h"
#include "platform/app/window_session.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "support/offscreen_window.h"
#include "support/world.h"

namespace pel {
namespace {

constexpr int kW = 160, kH = 120;

class ParticleRenderTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    session_ = test::OpenOffscreenWindow(kW, kH);
    if (!session_) GTEST_SKIP() << "no OpenGL ES 3.0 context";
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({0, 0, -5});
    camera_ = go->AddComponent<Camera>();
    camera_->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
  }
  void TearDown() override {
    session_.reset();
    World::TearDown();
  }
  void Frame() {
    session_->renderer().Render(kW, kH);
    pixels_ = session_->renderer().ReadPixels(kW, kH);
  }
  /// 0..255 at a world point's pixel.
  Vector3 At(const Vector3& world) const {
    Vector3 s = camera_->WorldToScreenPoint(world);
    int x = std::clamp(static_cast<int>(s.x), 0, kW - 1), y = std::clamp(static_cast<int>(s.y), 0, kH - 1);
    size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  static ParticleSystem* Quad(Vector3 at, float size, Color c, MaterialPtr m = nullptr) {
    GameObject* go = GameObject::Create("Fx");
    go->SetActive(false);  // configured before it wakes
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    go->SetActive(true);
    ps->renderer.material = std::move(m);
    ParticleSystem::EmitParams e;
    e.hasPosition = e.hasVelocity = e.hasColor = true;
    e.position = at;
    e.startSize = size;
    e.startColor = c;
    ps->EmitWith(e, 1);
    return ps;
  }

  std::unique_ptr<WindowSession> session_;
  Camera* camera_ = nullptr;
  std::vector<uint8_t> pixels_;
};

void ExpectColor(const Vector3& got, const Vector3& want, float tol = 3) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(ParticleRenderTest, BlendedDiscsFaceTheCameraNearestOnTop) {
  // The near red one is made first: drawn in that order, the far green one would cover it.
  Quad({0, 0, 0}, 2, {1, 0, 0, 1});
  Quad({0, 0, 3}, 6, {0, 1, 0, 1});
  Frame();
  ExpectColor(At({0, 0, 0}), {255, 0, 0});
  // The far disc is larger on screen and shows around the near one; its corners stay background.
  ExpectColor(At({0, 1.8f, 3}), {0, 255, 0}, 40);
  ExpectColor(At({2.7f, 2.7f, 3}), {51, 102, 153});
  ExpectColor(At({0, 5, 3}), {51, 102, 153});
}

TEST_F(ParticleRenderTest, HalfTransparentDiscsLetTheBackgroundThrough) {
  Quad({0, 0, 0}, 2, {1, 1, 1, 0.5f});
  Frame();
  ExpectColor(At({0, 0, 0}), {153, 178, 204}, 4);
}

TEST_F(ParticleRenderTest, AdditiveQuadsAddTheirLightAndMeshesInFrontHideParticles) {
  auto add = std::make_shared<Material>(kParticleAdditiveShader);
  add->SetFloat("_Round", 0);  // a square
  Quad({0, 0, 0}, 2, {0.5f, 0, 0, 1}, add);
  Quad({-2, 0, 0}, 2, {1, 1, 1, 1});
  // A wall in front of the white disc.
  auto wall = std::make_shared<Mesh>();
  wall->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  wall->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
  wall->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  GameObject* w = GameObject::Create("Wall");
  w->transform()->SetPosition({-2, 0, -1});
  w->transform()->SetLocalScale({0.3f, 0.3f, 1});
  w->AddComponent<MeshFilter>()->SetSharedMesh(wall);
  auto black = std::make_shared<Material>("Unlit");
  black->color = Color(0, 0, 0, 1);
  w->AddComponent<MeshRenderer>()->SetSharedMaterials({black});
  Frame();
  ExpectColor(At({0, 0, 0}), {51 + 128, 102, 153});
  ExpectColor(At({0.95f, 0.95f, 0}), {51 + 128, 102, 153});  // square corners are drawn
  ExpectColor(At({-2, 0, -1}), {0, 0, 0});
  ExpectColor(At({-2, 0.4f, 0}), {255, 255, 255});  // the disc above the wall
}

TEST_F(ParticleRenderTest, FogHidesFarParticlesLikeMeshes) {
  RenderSettings::fog = true;
  RenderSettings::fogColor = Color(0.2f, 0.4f, 0.6f, 1);  // the sky's colour
  RenderSettings::fogStartDistance = 6;
  RenderSettings::fogEndDistance = 20;
  Quad({-1.5f, 0, 0}, 1.5f, {1, 0, 0, 1});   // 5 away: clear
  Quad({1.5f, 0, 30}, 10, {1, 0, 0, 1});     // 35 away: gone in the fog
  Frame();
  ExpectColor(At({-1.5f, 0, 0}), {255, 0, 0});
  ExpectColor(At({1.5f, 0, 30}), {51, 102, 153});
  RenderSettings::fog = false;
}

}  // namespace
}  // namespace pel
