// Ambient occlusion: offscreen pictures of a box on a ground plate with and without the effect, the
// term alone, the settings switch, the sample kernel, and the depth and shadow-map companions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "persistence/settings_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/app/window_session.h"
#include "platform/content/mesh_kit.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_effect.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_globals.h"
#include "services/enable_depth_buffer.h"
#include "services/grab_shadow_map.h"
#include "services/screen_space_ao_effect.h"
#include "support/offscreen_window.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Renders a small unlit scene offscreen and compares brightness at chosen world points with the
// ambient occlusion effect on and off. Frame draws and reads back one picture, and the measuring
// helpers look only at that last picture, so a test calls Frame after every change it wants to
// see. The picture tests share the fixture's camera and effect, and they are skipped when no
// graphics context can be opened. The kernel tests at the end need no window and check the sample
// kernel and the depth companion directly.
constexpr int kW = 320, kH = 240;

MaterialPtr Unlit(Color c) {
  auto m = std::make_shared<Material>("Unlit");
  m->color = c;
  return m;
}

// The box stands on its position instead of being centred on it: the plate, 0.2 thick and placed
// at y = -0.2, has its top at y = 0, and the 2 m box placed at 0 has its top at y = 2.
GameObject* PlaceBox(Vector3 size, Vector3 position, const MaterialPtr& m) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->SetPosition(position);
  go->AddComponent<MeshFilter>()->SetSharedMesh(KitBox(size).ToMesh("box"));
  go->AddComponent<MeshRenderer>()->SetSharedMaterials({m});
  return go;
}

/// Shows the copied shadow map's depth over the whole image.
class ShowShadowMap : public PostEffect {
 public:
  // Declaring the sampler by its global name is all the pass does to get the map; no code here
  // binds it. The red channel is copied to all three colours, so the depth can be read from any
  // one of them.
  ImageShader shader{"show shadow map",
                     {"uniform sampler2D _MainDirectionalShadowMap;\n"
                      "void main() { fragColor = vec4(vec3(texture(_MainDirectionalShadowMap, uv).r), 1.0); }"}};
  void OnRenderImage(PostEffectContext& ctx, const RenderTexture& src, RenderTexture& dst) override {
    ctx.Blit(src, dst, &shader);
  }
};

/// A 2 m box standing on a 40 m plate, seen from above and in front by an unlit camera view
/// (unlit, so every change of brightness is the effect's).
class AmbientOcclusionPictureTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    session_ = OpenOffscreenWindow(kW, kH);
    // The skip leaves SetUp at once, so cam and ao stay null. The test body does not run then, but
    // TearDown does, and it copes with the empty session.
    if (!session_) GTEST_SKIP() << "no OpenGL ES 3.0 context";
    ScreenSpaceAOEffect::bAmbientOcclusionOn = true;

    GameObject* camGo = GameObject::Create("Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 6, -8});
    camGo->transform()->LookAt({0, 0, 0});
    cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = {0.5f, 0.7f, 0.9f, 1};
    PlaceBox({40, 0.2f, 40}, {0, -0.2f, 0}, Unlit({0.8f, 0.8f, 0.8f, 1}));
    PlaceBox({2, 2, 2}, {0, 0, 0}, Unlit({0.55f, 0.6f, 0.9f, 1}));
    ao = camGo->AddComponent<ScreenSpaceAOEffect>();
    ASSERT_TRUE(ao->ssaoMaterial) << "the shader AO/ScreenSpaceAOEffect loads from the content";
  }
  void TearDown() override {
    session_.reset();
    // The switch is static and one test turns it off, so it is put back for whatever runs next in
    // the same process.
    ScreenSpaceAOEffect::bAmbientOcclusionOn = true;
    World::TearDown();
  }

  // Draws without stepping the world, so nothing is simulated between two pictures and they differ
  // only by what the test changed. The new pixels replace the old ones; a test that needs both
  // copies the first.
  void Frame() {
    session_->renderer().Render(kW, kH);
    pixels_ = session_->renderer().ReadPixels(kW, kH);
  }
  /// Mean brightness 0..255 over a 5 x 5 box about the screen point of a world point.
  float Brightness(Vector3 world) const {
    Vector3 s = cam->WorldToScreenPoint(world);
    // The margin of two pixels keeps the whole 5 x 5 box inside the image. Nearer the edge, Pixel
    // would clamp and count border pixels more than once.
    EXPECT_TRUE(s.x >= 2 && s.x < kW - 2 && s.y >= 2 && s.y < kH - 2) << "off screen";
    float sum = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        Vector3 c = Pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
        sum += (c.r + c.g + c.b) / 3;
      }
    return sum / 25;
  }
  Vector3 Pixel(int x, int y) const {
    x = std::clamp(x, 0, kW - 1);
    y = std::clamp(y, 0, kH - 1);
    // The buffer starts with the top row while y counts up from the bottom, so the rows are
    // flipped. For x = 0, y = 0 the row is 239 and the index 239 * 320 * 4 = 305920, the start of
    // the last row. Each pixel takes four bytes, of which the alpha is not returned.
    size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  struct Spots {
    float crease, wallFoot, openGround, farGround, boxTop;
  };
  Spots Measure() const {
    // The box's front face lies at z = -1, towards the camera. The crease point is on the ground
    // 0.06 in front of it and the wall foot is on the face 0.12 above the ground; the other three
    // points are on open surfaces with nothing close by.
    return {Brightness({0, 0, -1.06f}), Brightness({0, 0.12f, -1.0f}), Brightness({4, 0, -3.5f}),
            Brightness({-5, 0, 4}), Brightness({0, 2, 0})};
  }

  std::unique_ptr<WindowSession> session_;
  std::vector<uint8_t> pixels_;
  Camera* cam = nullptr;
  ScreenSpaceAOEffect* ao = nullptr;
};

TEST_F(AmbientOcclusionPictureTest, TheCreaseDarkensAndOpenSurfacesStayAsTheyWere) {
  for (int down : {0, 1}) {
    SCOPED_TRACE(down);
    // The reference picture is taken anew for each down-sample setting, with the effect disabled
    // but the scene the same, so any difference comes from the effect.
    ao->SetEnabled(false);
    Frame();
    const Spots plain = Measure();
    ao->DownSample = down;
    ao->SetEnabled(true);
    Frame();
    const Spots shaded = Measure();
    EXPECT_LT(shaded.crease, plain.crease * 0.9f);
    EXPECT_LT(shaded.wallFoot, plain.wallFoot * 0.9f);
    // One level of 255 is left for rounding; the two darkened spots must lose more than a tenth of
    // their brightness, so the two outcomes cannot be confused.
    EXPECT_NEAR(shaded.openGround, plain.openGround, 1.0f);
    EXPECT_NEAR(shaded.farGround, plain.farGround, 1.0f);
    EXPECT_NEAR(shaded.boxTop, plain.boxTop, 1.0f);
  }
}

TEST_F(AmbientOcclusionPictureTest, OnlyShowAOShowsTheTermAlone) {
  ao->OnlyShowAO = true;
  Frame();
  const Spots term = Measure();
  EXPECT_GE(term.openGround, 253.0f) << "open ground has no occlusion: white, not the ground's grey";
  EXPECT_GE(term.boxTop, 253.0f);
  EXPECT_LT(term.crease, 0.9f * 255.0f);
  // Grey everywhere: the box's blue is gone.
  Vector3 face = cam->WorldToScreenPoint({0, 1, -1});
  Vector3 c = Pixel(static_cast<int>(face.x), static_cast<int>(face.y));
  // The box's material has red 0.55 against blue 0.9, so any of its colour left in the picture
  // would part the channels by far more than one level.
  EXPECT_NEAR(c.r, c.b, 1.0f);
  EXPECT_NEAR(c.g, c.b, 1.0f);
}

TEST_F(AmbientOcclusionPictureTest, TheKernelIsRebuiltOnlyWhenTheSampleCountChanges) {
  Frame();
  ASSERT_EQ(ao->sampleKernelList.size(), 16u);
  const Vector4 marker(0.1f, 0.2f, 0.3f, 0.4f);
  // The marker shows up a rebuild: a kernel generated again would overwrite the entry, even though
  // its size would be the same. Entry 3 is used because it also exists in the kernel of 8 checked
  // below.
  ao->sampleKernelList[3] = marker;
  Frame();
  EXPECT_EQ(ao->sampleKernelList[3], marker) << "same count: the kernel is kept";
  ao->SampleKernelCount = 8;
  Frame();
  ASSERT_EQ(ao->sampleKernelList.size(), 8u);
  EXPECT_NE(ao->sampleKernelList[3], marker);
}

TEST_F(AmbientOcclusionPictureTest, TheSettingsSwitchPassesTheImageThroughAndDropsTheNormals) {
  cam->depthTextureMode = kDepthTextureDepth;  // asked for by another effect
  ao->SetEnabled(false);
  Frame();
  // A copy, because the next Frame overwrites pixels_.
  const std::vector<uint8_t> plain = pixels_;
  EXPECT_EQ(cam->depthTextureMode & kDepthTextureDepthNormals, 0u);
  ao->SetEnabled(true);
  EXPECT_NE(cam->depthTextureMode & kDepthTextureDepthNormals, 0u) << "switched on, it asks for normals";
  ScreenSpaceAOEffect::bAmbientOcclusionOn = false;
  Frame();
  // Compares every byte with no tolerance: switched off, the effect has to hand the image on
  // unchanged even though its component is still enabled.
  EXPECT_EQ(pixels_, plain);
  EXPECT_EQ(cam->depthTextureMode, static_cast<unsigned>(kDepthTextureDepth)) << "only the normals are withdrawn";
  ScreenSpaceAOEffect::bAmbientOcclusionOn = true;
  Frame();
  EXPECT_NE(pixels_, plain);
  // The video settings' flag switches it off too.
  auto* settings = GameObject::Create("Settings")->AddComponent<SettingsManager>();
  // The static switch is on again at this point, so only the settings flag can turn the effect off
  // here.
  settings->currentData.videoData.ssao = false;
  Frame();
  EXPECT_EQ(pixels_, plain);
  settings->currentData.videoData.ssao = true;
  Frame();
  EXPECT_NE(pixels_, plain);
}

TEST_F(AmbientOcclusionPictureTest, ParticlesInFrontOfACreaseAreNotDarkened) {
  // A white cloud puff hanging between the camera and the crease at the box's foot.
  GameObject* go = GameObject::Create("Puff");
  // The object is inactive while the component is added, so playOnAwake is already false when
  // activation wakes the system. The one particle emitted below is then the only one.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  go->SetActive(true);
  ParticleSystem::EmitParams e;
  e.hasPosition = e.hasVelocity = e.hasColor = true;
  const Vector3 crease{0, 0, -1.06f};
  // Lies on the line of sight to the crease, at four fifths of the way: from the camera at (0, 6,
  // -8) that gives (0, 1.2, -2.448). Both points fall on the same pixel, so the puff covers the
  // crease exactly where the brightness is read.
  const Vector3 at = cam->transform()->position() + 0.8f * (crease - cam->transform()->position());
  e.position = at;
  e.startSize = 0.8f;
  e.startColor = {1, 1, 1, 1};
  ps->EmitWith(e, 1);
  ao->SetEnabled(false);
  Frame();
  const float plain = Brightness(at);
  ASSERT_GT(plain, 200.0f) << "the puff covers the crease";
  ao->SetEnabled(true);
  Frame();
  EXPECT_NEAR(Brightness(at), plain, 1.0f) << "the occlusion of the crease behind does not show through";
  // The second half is the control. Without it the test would also pass if the effect did nothing
  // at this spot.
  ao->SetEnabled(false);
  // Destroyed at once, since no step follows that could carry out a delayed removal before the
  // next picture.
  DestroyImmediate(go);
  Frame();
  const float bare = Brightness(crease);
  ao->SetEnabled(true);
  Frame();
  ASSERT_LT(Brightness(crease), bare * 0.9f) << "without the puff the crease there darkens";
}

TEST_F(AmbientOcclusionPictureTest, TheShadowMapIsCopiedIntoTheNamedGlobalTextureWhileTheGrabberLives) {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(60, 30, 0));
  Light* light = sun->AddComponent<Light>();
  light->shadows = LightShadows::Hard;
  auto* grab = sun->AddComponent<GrabShadowMap>();
  ASSERT_EQ(light->GetCommandBuffers(LightEvent::AfterShadowMap).size(), 1u);
  grab->SetEnabled(false);
  grab->SetEnabled(true);
  EXPECT_EQ(light->GetCommandBuffers(LightEvent::AfterShadowMap).size(), 1u) << "re-enabling replaces its list";
  // The occlusion effect is turned off so that it does not alter the picture of the map, which is
  // read back as plain brightness.
  ao->SetEnabled(false);
  auto* show = cam->gameObject()->AddComponent<ShowShadowMap>();
  Frame();
  RenderTexturePtr map = ShaderGlobals::GetTexture("_MainDirectionalShadowMap");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width, QualitySettings::ShadowMapSize());
  // An image pass that declares the name reads the light's depth: the plate slopes away from it.
  float lo = 255, hi = 0;
  // Samples every eighth pixel both ways, 40 x 30 = 1200 points, which is enough to find the range
  // of depths.
  for (int y = 0; y < kH; y += 8)
    for (int x = 0; x < kW; x += 8) {
      lo = std::min(lo, Pixel(x, y).r);
      hi = std::max(hi, Pixel(x, y).r);
    }
  // A uniform picture, such as an empty or unbound map would give, has no spread and fails here.
  EXPECT_LT(lo + 10, hi);
  EXPECT_LT(lo, 250.0f) << "something was drawn into the map";
  show->SetEnabled(false);
  // Removal has to take the command buffer off the light straight away; no frame or step runs
  // before the check.
  DestroyImmediate(grab);
  EXPECT_TRUE(light->GetCommandBuffers(LightEvent::AfterShadowMap).empty());
}

// Has no window session, so these tests run even where the picture tests are skipped.
class AmbientOcclusionKernelTest : public World {};

TEST_F(AmbientOcclusionKernelTest, SamplesLieInTheUpperHemisphereAndCrowdNearTheCentre) {
  auto* effect = GameObject::Create("Camera")->AddComponent<ScreenSpaceAOEffect>();
  Random::InitState(77);
  // The state is recorded after seeding and compared after all three kernels, so a generator that
  // drew from the game's sequence, or reseeded it without restoring it, would be noticed.
  const Random::State before = Random::GetState();
  for (int n : {16, 8, 64}) {
    SCOPED_TRACE(n);
    effect->SampleKernelCount = n;
    effect->GenerateAOSampleKernel();
    ASSERT_EQ(effect->sampleKernelList.size(), static_cast<size_t>(n));
    int negativeX = 0;
    for (int i = 0; i < n; ++i) {
      const Vector4 k = effect->sampleKernelList[static_cast<size_t>(i)];
      const float f = static_cast<float>(i) / static_cast<float>(n);
      // The length grows with the square of the index, which crowds the samples near the centre:
      // with n = 16, entry 0 has length 0.01 and entry 8, at f = 0.5, has 0.01 + 0.99 * 0.25 =
      // 0.2575.
      EXPECT_NEAR(glm::length(k), 0.01f + 0.99f * f * f, 1e-5f) << i;  // the length of all four
      // Stops the test before the division by w below.
      ASSERT_GT(k.w, 0.0f);
      // Undo the scaling: (u1, u2, u3) over the fourth component 1.
      const Vector3 u = Vector3(k) / k.w;
      EXPECT_GE(u.x, -1.0f - 1e-4f);
      EXPECT_LE(u.x, 1.0f + 1e-4f);
      EXPECT_GE(u.y, -1.0f - 1e-4f);
      EXPECT_LE(u.y, 1.0f + 1e-4f);
      EXPECT_GE(u.z, 0.0f);
      EXPECT_LE(u.z, 1.0f + 1e-4f);
      negativeX += u.x < 0;
    }
    // Both signs must occur in x; a generator that used only 0 to 1 would pass the range checks
    // but cover half the hemisphere.
    EXPECT_GT(negativeX, 0);
    EXPECT_LT(negativeX, n);
  }
  EXPECT_EQ(Random::GetState(), before) << "the game's random sequence is left alone";
  // The same count gives the same kernel.
  std::vector<Vector4> first = effect->sampleKernelList;
  effect->GenerateAOSampleKernel();
  EXPECT_EQ(effect->sampleKernelList, first);
}

TEST_F(AmbientOcclusionKernelTest, TheDepthBufferCompanionAsksItsOwnCameraForDepthOnlyWhenItHasNone) {
  GameObject* go = GameObject::Create("Camera");
  Camera* cam = go->AddComponent<Camera>();
  auto* depth = go->AddComponent<EnableDepthBuffer>();
  // The companion finds its camera and sets the mode while the world steps, so nothing can be
  // checked before this.
  Step();
  EXPECT_EQ(depth->m_camera.get(), cam);
  EXPECT_EQ(cam->depthTextureMode, static_cast<unsigned>(kDepthTextureDepth));
  cam->depthTextureMode = kDepthTextureDepthNormals;
  Step();
  EXPECT_EQ(cam->depthTextureMode, static_cast<unsigned>(kDepthTextureDepthNormals));
}

}  // namespace
}  // namespace pel::test
