// Cameras and lights read from content: fields, enum names, the viewport rect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "support/world.h"

namespace pel {
namespace {

// JSON text is read into live Camera and Light components through the type registry, and the
// fields are then checked one by one. The context class stands in for a real content loader: it
// refuses object references and resolves assets and meshes to null, so these tests need no other
// content.
class NoRefs : public ReadContext {
 public:
  NoRefs() { file_ = "scenes/demo.json"; }
  bool ResolveRef(const std::string&, RefTarget&) override { return Fail("no references here"); }
  std::shared_ptr<void> ResolveAsset(const std::string&, std::type_index) override { return nullptr; }
  MeshPtr ResolveMesh(const nlohmann::json&) override { return nullptr; }
};

using CameraLightContentTest = test::World;

// The registry entry is found from the object itself, and componentToSelf turns the component
// pointer into the one the field reader expects. An unregistered type returns false before
// anything is parsed. Malformed JSON throws from parse instead of returning false.
template <class T>
bool Read(T* c, const char* json, NoRefs& ctx) {
  const TypeInfo* info = Registry::FindFor(*c);
  if (!info) return false;
  return detail::ReadRecord(info, info->componentToSelf(c), nlohmann::json::parse(json), ctx);
}

TEST_F(CameraLightContentTest, CameraFieldsReadFromJson) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  NoRefs ctx;
  ASSERT_TRUE(Read(cam, R"({"fieldOfView": 42, "nearClipPlane": 0.5, "farClipPlane": 250, "backgroundColor": "#CCE0EE",
      "clearFlags": "Depth", "depth": 2, "rect": [0, 0, 0.5, 1], "orthographic": true, "orthographicSize": 7})",
                   ctx))
      << ctx.error();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 42);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 250);
  // The green byte E0 is 224, so the channel is 224 / 255, about 0.878.
  EXPECT_NEAR(cam->backgroundColor.g, 0xE0 / 255.0f, 1e-6f);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
  EXPECT_FLOAT_EQ(cam->depth, 2);
  EXPECT_EQ(cam->rect, Rect(0, 0, 0.5f, 1));
  EXPECT_TRUE(cam->orthographic);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
}

TEST_F(CameraLightContentTest, LightFieldsAndBadEnumNames) {
  auto* light = GameObject::Create("sun")->AddComponent<Light>();
  NoRefs ctx;
  ASSERT_TRUE(Read(light, R"({"color": [1, 0.9, 0.8], "intensity": 1.3, "shadows": "Hard", "shadowStrength": 0.7})", ctx))
      << ctx.error();
  EXPECT_EQ(light->shadows, LightShadows::Hard);
  EXPECT_FLOAT_EQ(light->intensity, 1.3f);
  EXPECT_FLOAT_EQ(light->shadowStrength, 0.7f);
  EXPECT_FLOAT_EQ(light->color.b, 0.8f);
  // A fresh context keeps this expected failure apart from the successful read. The JSON is well
  // formed and just the enum name is unknown; the error has to name the field.
  NoRefs bad;
  EXPECT_FALSE(Read(light, R"({"shadows": "Fuzzy"})", bad));
  EXPECT_NE(bad.error().find("shadows"), std::string::npos) << bad.error();
}

}  // namespace
}  // namespace pel
