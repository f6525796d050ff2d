// The GLES3 renderer in a hidden offscreen window: uploads, instanced draws per mesh and material,
// index formats, material modes, culling, fog, post effects, UI batches and quality changes.
#include <cstdlib>
#include <memory>

#include "platform/app/window_session.h"
#include "platform/core/frame_stats.h"
#include "platform/render/camera.h"
#include "platform/render/detail/gl.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_effect.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw.h"
#include "support/world.h"

namespace pel {
namespace {

constexpr int kW = 320, kH = 240;

class GlRendererTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display needed, and the default framebuffer reads back
    session_ = std::make_unique<WindowSession>();
    AppOptions o;
    o.width = kW;
    o.height = kH;
    if (!session_->Open(o, /*visible=*/false)) GTEST_SKIP() << "no OpenGL ES 3.0 context";
    QualitySettings::antiAliasing = 0;  // exact pixels at edges
  }
  void TearDown() override {
    session_.reset();
    World::TearDown();
  }

  const RenderStats& Frame() {
    session_->renderer().Render(kW, kH);
    pixels_ = session_->renderer().ReadPixels(kW, kH);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return session_->renderer().stats();
  }
  /// Pixel at (x, y) with the origin at the bottom left, as 0..255.
  Vector3 Pixel(int x, int y) const {
    size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  Camera* MakeCamera(Color background = {0.2f, 0.4f, 0.6f, 1}) {
    GameObject* go = GameObject::Create("Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -5});
    Camera* c = go->AddComponent<Camera>();
    c->backgroundColor = background;
    return c;
  }
  static MaterialPtr Mat(const std::string& shader, Color c) {
    auto m = std::make_shared<Material>(shader);
    m->color = c;
    return m;
  }
  /// A square of side `size` in the z = 0 plane facing the camera (-z), split into a left
  /// (sub-mesh 0) and a right (sub-mesh 1) half.
  static MeshPtr Square(float size, IndexFormat format = IndexFormat::UInt16) {
    auto m = std::make_shared<Mesh>();
    float h = size / 2;
    m->SetVertices({{-h, -h, 0}, {-h, h, 0}, {0, h, 0}, {0, -h, 0}, {h, h, 0}, {h, -h, 0}});
    m->SetNormals(std::vector<Vector3>(6, Vector3(0, 0, -1)));
    m->SetIndexFormat(format);
    m->SetSubMeshCount(2);
    m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    m->SetTriangles({3, 2, 4, 3, 4, 5}, 1);
    return m;
  }
  static GameObject* Place(const MeshPtr& mesh, std::vector<MaterialPtr> mats, Vector3 pos = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Thing");
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(mats));
    return go;
  }

  std::unique_ptr<WindowSession> session_;
  std::vector<uint8_t> pixels_;
};

void ExpectColor(const Vector3& got, const Vector3& want255, float tol = 2) {
  EXPECT_NEAR(got.r, want255.r, tol);
  EXPECT_NEAR(got.g, want255.g, tol);
  EXPECT_NEAR(got.b, want255.b, tol);
}

TEST_F(GlRendererTest, MeshesUploadOnceAndAgainOnlyWhenChanged) {
  MakeCamera();
  MeshPtr mesh = Square(2);
  Place(mesh, {Mat("Unlit", {1, 1, 1, 1}), Mat("Unlit", {1, 1, 1, 1})});
  Place(mesh, {Mat("Unlit", {1, 0, 0, 1}), Mat("Unlit", {1, 0, 0, 1})}, {3, 0, 0});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame().meshUploads, 1);
  mesh->SetColors(std::vector<Color>(6, Color(1, 0, 0, 1)));
  EXPECT_EQ(Frame().meshUploads, 2);
  EXPECT_EQ(Frame().meshUploads, 2);
}

TEST_F(GlRendererTest, AChangedPartOfAMeshIsAllThatIsSentAgain) {
  Camera* cam = MakeCamera({0, 0, 0, 1});
  MeshPtr mesh = Square(2);
  mesh->SetColors(std::vector<Color>(6, Color(1, 1, 1, 1)));
  Place(mesh, {Mat("UnlitVertexColor", {1, 1, 1, 1}), Mat("UnlitVertexColor", {1, 1, 1, 1})});
  auto screen = [&](Vector3 world) {
    Vector3 p = cam->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  Frame();
  int64_t uploads = session_->renderer().stats().meshUploads;
  int64_t bytes = session_->renderer().stats().meshBytesUploaded;
  ExpectColor(screen({0.9f, 0, 0}), {255, 255, 255});

  // The right half's outer corners turn red: two colours of four bytes.
  std::vector<Color> c = mesh->colors();
  c[4] = c[5] = Color(1, 0, 0, 1);
  mesh->SetColors(c);
  const RenderStats* s = &Frame();
  EXPECT_EQ(s->meshUploads, uploads + 1);
  EXPECT_EQ(s->meshBytesUploaded, bytes + 2 * 4);
  ExpectColor(screen({0.97f, 0, 0}), {255, 8, 8}, 12);
  ExpectColor(screen({-0.9f, 0, 0}), {255, 255, 255});

  // The same corners move out: two positions of twelve bytes, drawn where they now are.
  std::vector<Vector3> v = mesh->vertices();
  v[4].x = v[5].x = 1.5f;
  mesh->SetVertices(v);
  bytes = s->meshBytesUploaded;
  s = &Frame();
  EXPECT_EQ(s->meshBytesUploaded, bytes + 2 * 12);
  ExpectColor(screen({1.4f, 0, 0}), {255, 20, 20}, 25);

  // Sub-mesh 1's triangles in another order: its six 16-bit indices only.
  mesh->SetTriangles({3, 4, 5, 3, 2, 4}, 1);
  bytes = s->meshBytesUploaded;
  s = &Frame();
  EXPECT_EQ(s->meshBytesUploaded, bytes + 6 * 2);
  ExpectColor(screen({1.4f, 0, 0}), {255, 20, 20}, 25);
  ExpectColor(screen({-0.9f, 0, 0}), {255, 255, 255});

  // The same data again sends nothing; a new vertex count sends it all.
  uploads = s->meshUploads;
  bytes = s->meshBytesUploaded;
  mesh->SetColors(mesh->colors());
  s = &Frame();
  EXPECT_EQ(s->meshUploads, uploads);
  EXPECT_EQ(s->meshBytesUploaded, bytes);
  v.push_back({0, 0, 0});
  mesh->SetVertices(v);
  s = &Frame();
  EXPECT_EQ(s->meshBytesUploaded, bytes + 7 * (12 + 12 + 4) + 12 * 2);
  ExpectColor(screen({1.4f, 0, 0}), {255, 20, 20}, 25);
}

TEST_F(GlRendererTest, ACulledObjectIsDrawnAgainWhenTheCameraTurnsToItAndGoneWhenDisabled) {
  Camera* cam = MakeCamera({0, 0, 0, 1});
  cam->transform()->SetPosition({0, 0, 0});
  GameObject* behind = Place(Square(4), {Mat("Unlit", {1, 0, 0, 1}), Mat("Unlit", {1, 0, 0, 1})}, {0, 0, -5});
  behind->transform()->SetRotation(Euler(0, 180, 0));  // facing the turned camera
  Frame();
  ExpectColor(Pixel(kW / 2, kH / 2), {0, 0, 0});
  EXPECT_EQ(session_->renderer().stats().drawCalls, 0) << "culled";
  cam->transform()->SetRotation(Euler(0, 180, 0));
  Frame();
  ExpectColor(Pixel(kW / 2, kH / 2), {255, 0, 0});
  behind->GetComponent<MeshRenderer>()->SetEnabled(false);
  Frame();
  ExpectColor(Pixel(kW / 2, kH / 2), {0, 0, 0});
  behind->GetComponent<MeshRenderer>()->SetEnabled(true);
  behind->transform()->SetPosition({0, 0, -5.5f});
  Frame();
  ExpectColor(Pixel(kW / 2, kH / 2), {255, 0, 0});
}

TEST_F(GlRendererTest, OneDrawPerMeshAndMaterialWithOwnCopiesApart) {
  MakeCamera()->transform()->SetPosition({0, 0, -60});
  MeshPtr a = Square(0.5f), b = Square(0.3f);
  auto red = Mat("Standard", {1, 0, 0, 1}), blue = Mat("Standard", {0, 0, 1, 1});
  for (int i = 0; i < 50; ++i) Place(a, {red, blue}, {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 3, 0});
  for (int i = 0; i < 20; ++i) Place(b, {red, red}, {static_cast<float>(i % 10) - 5, 3, 0});
  for (int i = 0; i < 5; ++i) {
    GameObject* go = Place(a, {red, red}, {static_cast<float>(i) - 2, 5, 0});
    go->GetComponent<MeshRenderer>()->material()->color = Color(0, 1, 0, 1);  // its own copy of slot 0
  }
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(50, 30, 0));
  sun->AddComponent<Light>();
  FrameStats::Current() = {};
  const RenderStats& s = Frame();
  // a: red and blue slots; b: red in both slots (two sub-meshes); copies: own green + shared red.
  EXPECT_EQ(s.drawCalls, 2 + 2 + 5 + 1);
  EXPECT_EQ(s.shadowDrawCalls, s.drawCalls);
  EXPECT_EQ(s.triangles, (50 + 20 + 5) * 4);
  // The frame counters for --stats: every draw of both passes, and the camera's instances.
  EXPECT_EQ(FrameStats::Current().drawCalls, s.drawCalls + s.shadowDrawCalls + s.uiDrawCalls);
  EXPECT_EQ(FrameStats::Current().visibleItems, (50 + 20 + 5) * 2);
  EXPECT_GT(FrameStats::Current().drawListMs, 0.0);
}

TEST_F(GlRendererTest, SubMeshesDrawTheirOwnMaterialsWithEitherIndexFormat) {
  for (IndexFormat f : {IndexFormat::UInt16, IndexFormat::UInt32}) {
    Engine::Reset();
    QualitySettings::antiAliasing = 0;
    MakeCamera();
    Place(Square(20, f), {Mat("Unlit", {1, 0, 0, 1}), Mat("Unlit", {0, 0, 1, 1})});
    Frame();
    ExpectColor(Pixel(40, 120), {255, 0, 0});
    ExpectColor(Pixel(280, 120), {0, 0, 255});
  }
}

TEST_F(GlRendererTest, MaterialModesVertexColourEmissionAndCulling) {
  MakeCamera({0, 0, 0, 1});
  RenderSettings::ambientLight = RenderSettings::ambientEquatorColor = RenderSettings::ambientGroundColor = {0, 0, 0, 1};
  MeshPtr mesh = Square(20);
  mesh->SetColors(std::vector<Color>(6, Color(0, 1, 0, 1)));
  GameObject* go = Place(mesh, {Mat("UnlitVertexColor", {1, 1, 1, 1}), Mat("Unlit", {1, 1, 1, 1})});
  Frame();
  ExpectColor(Pixel(40, 120), {0, 255, 0});     // vertex colours
  ExpectColor(Pixel(280, 120), {255, 255, 255});  // vertex colours ignored

  // Lit black, no light, no ambient: only emission shows, and only with the keyword.
  auto glow = Mat("Standard", {0, 0, 0, 1});
  glow->SetEmissionColor({1, 0.5f, 0, 1});
  go->GetComponent<MeshRenderer>()->SetSharedMaterials({glow, glow});
  Frame();
  ExpectColor(Pixel(160, 120), {0, 0, 0});
  glow->EnableKeyword(Material::kEmissionKeyword);
  Frame();
  ExpectColor(Pixel(160, 120), {255, 128, 0});

  // Seen from behind the square is culled unless its material draws both sides.
  go->transform()->SetRotation(Euler(0, 180, 0));
  Frame();
  ExpectColor(Pixel(160, 120), {0, 0, 0});
  glow->SetFloat("_Cull", 0);
  Frame();
  ExpectColor(Pixel(160, 120), {255, 128, 0});
}

TEST_F(GlRendererTest, FogReachesItsColourAtTheEndDistance) {
  MakeCamera({0, 0, 0, 1});
  GameObject* near = Place(Square(4), {Mat("Unlit", {1, 1, 1, 1}), Mat("Unlit", {1, 1, 1, 1})}, {-2.2f, 0, 0});
  Place(Square(400), {Mat("Unlit", {1, 1, 1, 1}), Mat("Unlit", {1, 1, 1, 1})}, {0, 0, 200});
  (void)near;
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0.3f, 0.6f, 0.9f, 1};
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 100;
  Frame();
  ExpectColor(Pixel(300, 230), {77, 153, 230});  // far wall: all fog
  ExpectColor(Pixel(140, 120), {255, 255, 255});  // near square: before the fog starts
  RenderSettings::fog = false;
  Frame();
  ExpectColor(Pixel(300, 230), {255, 255, 255});
}

class InvertEffect : public PostEffect {
 public:
  ImageShader shader{"invert", {"void main() { fragColor = vec4(1.0 - texture(_MainTex, uv).rgb, 1.0); }"}};
  int calls = 0;
  void OnRenderImage(PostEffectContext& ctx, const RenderTexture& src, RenderTexture& dst) override {
    ++calls;
    EXPECT_EQ(&ctx.camera(), GetComponent<Camera>());
    RenderTexture* half = ctx.GetTemporary(src.width / 2, src.height / 2);
    ctx.Blit(src, *half);  // plain copy at half size
    ctx.Blit(*half, dst, &shader);
    ctx.ReleaseTemporary(half);
  }
};

TEST_F(GlRendererTest, PostEffectsTurnTheCameraImageIntoANewOne) {
  Camera* cam = MakeCamera({0.2f, 0.4f, 0.6f, 1});
  Frame();
  ExpectColor(Pixel(10, 10), {51, 102, 153});
  auto* fx = cam->gameObject()->AddComponent<InvertEffect>();
  Frame();
  EXPECT_EQ(fx->calls, 1);
  ExpectColor(Pixel(10, 10), {204, 153, 102});
  fx->SetEnabled(false);
  Frame();
  EXPECT_EQ(fx->calls, 1);
  ExpectColor(Pixel(10, 10), {51, 102, 153});
}

class ShowNormalsEffect : public PostEffect {
 public:
  ImageShader shader{"normals", {"void main() { fragColor = vec4(texture(_CameraDepthNormalsTexture, uv).rgb, 1.0); }"}};
  void OnRenderImage(PostEffectContext& ctx, const RenderTexture& src, RenderTexture& dst) override {
    ctx.Blit(src, dst, &shader);
  }
};

TEST_F(GlRendererTest, PostEffectsCanAskForViewSpaceNormals) {
  Camera* cam = MakeCamera();
  cam->depthTextureMode = kDepthTextureDepthNormals;
  cam->gameObject()->AddComponent<ShowNormalsEffect>();
  GameObject* floor = Place(Square(40), {Mat("Unlit", {1, 1, 1, 1}), Mat("Unlit", {1, 1, 1, 1})}, {0, -2, 0});
  floor->transform()->SetRotation(Euler(90, 0, 0));  // facing up, below the camera
  Frame();
  ExpectColor(Pixel(160, 20), {128, 255, 128}, 3);  // the floor: straight up
  ExpectColor(Pixel(160, 230), {128, 128, 255}, 3);  // nothing drawn: facing the camera
}

TEST_F(GlRendererTest, UiBatchesDrawOverTheSceneInsideTheirClip) {
  MakeCamera({0, 0, 0, 1});
  UiDraw::OnDraw().Add([](UiDrawList& list) {
    list.SetProjection(UiDrawList::PixelProjection(kW, kH));
    list.AddRect(Rect(10, 10, 40, 40), {1, 0, 0, 1});
    list.SetClipRect(Rect(100, 0, 20, 240));
    list.AddRect(Rect(60, 100, 200, 20), {0, 1, 0, 0.5f});
  });
  const RenderStats& s = Frame();
  EXPECT_EQ(s.uiDrawCalls, 2);
  ExpectColor(Pixel(30, 30), {255, 0, 0});
  ExpectColor(Pixel(55, 30), {0, 0, 0});
  ExpectColor(Pixel(110, 110), {0, 128, 0});  // half-transparent green over black
  ExpectColor(Pixel(80, 110), {0, 0, 0});    // clipped away
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundAndQualityChangesAtRunTime) {
  Camera* cam = MakeCamera();
  cam->transform()->SetPosition({0, 10, 0});
  cam->transform()->SetRotation(Euler(90, 0, 0));
  auto ground = Mat("Standard", {0.8f, 0.8f, 0.8f, 1});
  GameObject* floor = Place(Square(40), {ground, ground});
  floor->transform()->SetRotation(Euler(90, 0, 0));  // facing up
  GameObject* roof = Place(Square(3), {ground, ground}, {0, 3, 0});
  roof->transform()->SetRotation(Euler(90, 0, 0));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Euler(90, 0, 0));  // straight down
  sun->AddComponent<Light>()->shadows = LightShadows::Soft;
  roof->SetActive(false);  // the roof would hide what is under it from the camera, so measure without first
  Frame();
  float litAlone = Pixel(160, 120).g;
  roof->SetActive(true);
  roof->GetComponent<MeshRenderer>()->SetSharedMaterials({Mat("Unlit", {0, 0, 0, 0}), Mat("Unlit", {0, 0, 0, 0})});
  // Look past the roof: a camera to the side, where the shadow falls straight down around the origin.
  cam->transform()->SetPosition({0, 10, -6});
  cam->transform()->LookAt({0, 0, 0});
  for (int aa : {0, 4, 8}) {
    for (ShadowResolution r : {ShadowResolution::Low, ShadowResolution::VeryHigh}) {
      QualitySettings::antiAliasing = aa;
      QualitySettings::shadowResolution = r;
      Frame();
      Vector3 under = Pixel(160, 120), beside = Pixel(160, 20);
      EXPECT_LT(under.g, beside.g * 0.8f) << "aa " << aa << " res " << static_cast<int>(r);
      EXPECT_NEAR(beside.g, litAlone, 12.0f);
    }
  }
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

/// Keeps the image where something was drawn (depth nearer than the far plane), black elsewhere.
class DepthMaskEffect : public PostEffect {
 public:
  ImageShader shader{"depth mask",
                     {"void main() { float d = texture(_CameraDepthTexture, uv).r;"
                      " fragColor = d < 0.9999 ? texture(_MainTex, uv) : vec4(0.0, 0.0, 0.0, 1.0); }"}};
  void OnRenderImage(PostEffectContext& ctx, const RenderTexture& src, RenderTexture& dst) override {
    ctx.Blit(src, dst, &shader);
  }
};

Vector3 TexturePixel(const std::vector<uint8_t>& px, int w, int h, int x, int y) {
  size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
  return {px[i], px[i + 1], px[i + 2]};
}

class RenderTextureTest : public GlRendererTest {
 protected:
  static constexpr int kTw = 64, kTh = 48;
  /// A camera drawing a red square on blue into a 64 x 48 texture; the screen's camera shows green.
  Camera* TextureCamera() {
    MakeCamera({0, 1, 0, 1});
    target_ = std::make_shared<RenderTexture>(kTw, kTh, 24);
    GameObject* go = GameObject::Create("Texture camera");
    go->transform()->SetPosition({0, 0, -5});
    Camera* c = go->AddComponent<Camera>();
    c->backgroundColor = {0, 0, 1, 1};
    c->targetTexture = target_;
    Place(Square(2), {Mat("Unlit", {1, 0, 0, 1}), Mat("Unlit", {1, 0, 0, 1})}, {0, 0, 0})->layer = 0;
    return c;
  }
  std::vector<uint8_t> ReadTarget() { return session_->renderer().ReadPixels(*target_); }
  RenderTexturePtr target_;
};

TEST_F(RenderTextureTest, ACameraDrawsIntoATextureThatReadsBack) {
  Camera* c = TextureCamera();
  EXPECT_EQ(c->pixelWidth(), kTw);
  EXPECT_FLOAT_EQ(c->aspect(), static_cast<float>(kTw) / kTh);
  const RenderStats& s = Frame();
  EXPECT_EQ(s.cameras, 2);
  std::vector<uint8_t> px = ReadTarget();
  ASSERT_EQ(px.size(), static_cast<size_t>(kTw * kTh * 4));
  ExpectColor(TexturePixel(px, kTw, kTh, kTw / 2, kTh / 2), {255, 0, 0});
  ExpectColor(TexturePixel(px, kTw, kTh, 2, 2), {0, 0, 255});
  ExpectColor(TexturePixel(px, kTw, kTh, kTw - 3, kTh - 3), {0, 0, 255});
  // The square fills the same share of the texture's height as the camera's view says.
  float top = c->WorldToViewportPoint({0, 1, 0}).y * kTh;
  ExpectColor(TexturePixel(px, kTw, kTh, kTw / 2, static_cast<int>(top) - 2), {255, 0, 0});
  ExpectColor(TexturePixel(px, kTw, kTh, kTw / 2, static_cast<int>(top) + 2), {0, 0, 255});
  // The screen shows only its own camera (which sees the square too, at the screen's size).
  ExpectColor(Pixel(5, 5), {0, 255, 0});
  ExpectColor(Pixel(kW / 2, kH / 2), {255, 0, 0});
}

TEST_F(RenderTextureTest, TheUiReadsARenderTextureAsATexture) {
  TextureCamera();
  UiDraw::OnDraw().Add([this](UiDrawList& list) {
    list.SetProjection(UiDrawList::PixelProjection(kW, kH));
    UiBrush brush;
    brush.renderTexture = target_;
    list.AddRect(Rect(0, 0, 128, 96), {1, 1, 1, 1}, brush);
  });
  Frame();
  ExpectColor(Pixel(64, 48), {255, 0, 0});  // the texture's middle
  ExpectColor(Pixel(4, 4), {0, 0, 255});    // its corner
  ExpectColor(Pixel(200, 150), {255, 0, 0});  // the screen camera's own square, outside the rect
  ExpectColor(Pixel(300, 230), {0, 255, 0});
}

TEST_F(RenderTextureTest, PostEffectsRunAsAChainWithTheDepthBufferOnATextureCamera) {
  Camera* c = TextureCamera();
  c->gameObject()->AddComponent<InvertEffect>();
  c->gameObject()->AddComponent<DepthMaskEffect>();
  Frame();
  std::vector<uint8_t> px = ReadTarget();
  ASSERT_FALSE(px.empty());
  ExpectColor(TexturePixel(px, kTw, kTh, kTw / 2, kTh / 2), {0, 255, 255});  // red inverted, kept
  ExpectColor(TexturePixel(px, kTw, kTh, 2, 2), {0, 0, 0});                 // no depth: masked
  ExpectColor(Pixel(5, 5), {0, 255, 0});  // the screen's camera has no effects
  // The same chain on the screen's camera.
  Camera* screen = Camera::main();
  screen->gameObject()->AddComponent<DepthMaskEffect>();
  Frame();
  ExpectColor(Pixel(5, 5), {0, 0, 0});
  ExpectColor(Pixel(kW / 2, kH / 2), {255, 0, 0});
}

TEST_F(RenderTextureTest, ANewSizeMakesANewTextureAndADeadOneIsLetGo) {
  TextureCamera();
  Frame();
  target_->width = 32;
  target_->height = 16;
  Frame();
  std::vector<uint8_t> px = ReadTarget();
  ASSERT_EQ(px.size(), static_cast<size_t>(32 * 16 * 4));
  ExpectColor(TexturePixel(px, 32, 16, 16, 8), {255, 0, 0});
  Camera* c = nullptr;
  for (Camera* k : Camera::allCameras())
    if (k->targetTexture) c = k;
  ASSERT_NE(c, nullptr);
  c->targetTexture.reset();
  target_.reset();
  Frame();  // the texture is freed without a GL error (Frame checks)
  ExpectColor(Pixel(5, 5), {0, 0, 255});  // without a target the camera draws on the screen, after the first
}

}  // namespace
}  // namespace pel
