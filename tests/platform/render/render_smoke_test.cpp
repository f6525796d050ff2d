// Draws the demo scene with the real binary (under Xvfb when it is there, else SDL's offscreen
// display) and checks the picture: sky at the top edge, a building's shadow darker than the lit
// ground beside it, the roof colour on screen. The PNG stays in the test output folder.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/app/app.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/screen.h"
#include "support/world.h"

namespace pel {
namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // RGB, top row first
  Vector3 At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return Vector3(px[i], px[i + 1], px[i + 2]) / 255.0f;
  }
  /// Mean colour of a 5 x 5 patch around a screen point (bottom-left origin).
  Vector3 Patch(const Vector3& screen) const {
    int cx = static_cast<int>(std::lround(screen.x)), cy = h - 1 - static_cast<int>(std::lround(screen.y));
    Vector3 sum(0);
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) sum += At(std::clamp(cx + dx, 0, w - 1), std::clamp(cy + dy, 0, h - 1));
    return sum / 25.0f;
  }
};

float Luma(const Vector3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float Hue(const Vector3& c) {
  float h, s, v;
  RGBToHSV(Color(c, 1), h, s, v);
  return h * 360;
}

class RenderSmokeTest : public test::World {};

TEST_F(RenderSmokeTest, DemoSceneLooksRight) {
  namespace fs = std::filesystem;
  fs::create_directories(PELVORIN_TEST_OUTPUT);
  std::string png = std::string(PELVORIN_TEST_OUTPUT) + "/demo_scene.png";
  fs::remove(png);
  bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  std::string cmd = std::string(xvfb ? "xvfb-run -a -s '-screen 0 1280x720x24' " : "") + "'" + PELVORIN_EXE +
                    "' --scene demo --size 1280x720 --frames 3 --screenshot '" + png + "'" +
                    (xvfb ? "" : " --headless") + " > '" + PELVORIN_TEST_OUTPUT + "/demo_scene.log' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  Image img;
  int n = 0;
  uint8_t* data = stbi_load(png.c_str(), &img.w, &img.h, &n, 3);
  ASSERT_NE(data, nullptr) << png;
  img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 3);
  stbi_image_free(data);
  ASSERT_EQ(img.w, 1280);
  ASSERT_EQ(img.h, 720);

  // The same scene, built here without drawing, tells where things are on screen.
  detail::ScreenBackend::SetSize(1280, 720);
  AppOptions opt;
  opt.scene = "demo";
  ASSERT_TRUE(RunStartup(opt));
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_FALSE(Light::allLights().empty());

  // Sky: the top rows are the camera's background colour.
  Vector3 sky = Vector3(cam->backgroundColor);
  for (int x = 0; x < img.w; x += 64) {
    Vector3 c = img.At(x, 1);
    EXPECT_NEAR(c.r, sky.r, 2.5f / 255) << "x=" << x;
    EXPECT_NEAR(c.g, sky.g, 2.5f / 255) << "x=" << x;
    EXPECT_NEAR(c.b, sky.b, 2.5f / 255) << "x=" << x;
  }

  // Shadow: the ground where the house's top throws its shadow against the ground on its sunny side.
  GameObject* house = nullptr;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
    if (r->gameObject()->name == "Demo House") house = r->gameObject();
  ASSERT_NE(house, nullptr);
  Bounds b = house->GetComponent<MeshRenderer>()->bounds();
  Vector3 dir = Light::allLights()[0]->direction();
  ASSERT_LT(dir.y, -0.2f);
  Vector3 base(b.center.x, b.min().y, b.center.z), top(b.center.x, b.max().y, b.center.z);
  Vector3 tip = top + dir * ((top.y - base.y) / -dir.y);  // where the top's shadow meets the ground
  Vector3 inShadow = base + (tip - base) * 0.85f;
  Vector3 sunny = base - (tip - base) * 0.85f;
  Vector3 shadowPx = img.Patch(cam->WorldToScreenPoint(inShadow));
  Vector3 litPx = img.Patch(cam->WorldToScreenPoint(sunny));
  EXPECT_GT(Luma(litPx), Luma(shadowPx) * 1.2f) << "lit " << Luma(litPx) << " shadow " << Luma(shadowPx);
  // Both are grass: green stays the strongest channel in the shade.
  for (const Vector3& c : {litPx, shadowPx}) {
    EXPECT_GT(c.g, c.r);
    EXPECT_GT(c.g, c.b);
  }

  // The roof colour is on screen: enough pixels of its hue, clearly coloured.
  const auto& mats = house->GetComponent<MeshRenderer>()->sharedMaterials();
  ASSERT_GE(mats.size(), 2u);  // kit buildings: slot 1 is the roof
  float roofHue = Hue(Vector3(mats[1]->color));
  int roofPixels = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      Vector3 c = img.At(x, y);
      float h, s, v;
      RGBToHSV(Color(c, 1), h, s, v);
      if (s > 0.3f && std::abs(h * 360 - roofHue) < 6) ++roofPixels;
    }
  EXPECT_GT(roofPixels, 400);
}

}  // namespace
}  // namespace pel
