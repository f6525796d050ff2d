// UI types read from content: rect transform layout, images with sprites, texts and controls.
#include <nlohmann/json.hpp>

#include "platform/content/registry.h"
#include "support/plain_read_context.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace pel {
namespace {

// Reads JSON into live components through the type registry and checks the resulting fields and
// layout. Read covers single components in memory, while the last test takes the longer path:
// files on disk, AssetDatabase, a template, then Instantiate under a canvas. Expected positions
// are in pixels, since the canvas matches the 1920 x 1080 screen.
class UiContentTest : public test::UIWorld {
 protected:
  // Looks up the type's record, converts the component pointer to the one that record works on,
  // and fills the existing object in place. Malformed JSON throws from parse instead of returning
  // false; error is written only when the caller passes it.
  template <class T>
  bool Read(T* target, const char* json, std::string* error = nullptr) {
    const TypeInfo* info = Registry::FindFor(*target);
    EXPECT_NE(info, nullptr);
    test::PlainReadContext ctx("ui/test.json");
    bool ok = detail::ReadRecord(info, info->componentToSelf(target), nlohmann::json::parse(json), ctx);
    if (error) *error = ctx.error();
    return ok;
  }
};

TEST_F(UiContentTest, RectTransformIsATransformTypeAndReadsInAnyOrder) {
  const TypeInfo* info = Registry::FindByName("RectTransform");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isTransform);
  Canvas* canvas = MakeCanvas();
  RectTransform* a = MakeRect("a", canvas->transform(), {0, 0});
  RectTransform* b = MakeRect("b", canvas->transform(), {0, 0});
  ASSERT_TRUE(Read(a, R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "anchoredPosition": [0, -20], "sizeDelta": [-40, 60]})"));
  // The same values in reverse order, with the anchors last: a reader that let an anchor change
  // alter position or size would give b other corners than a.
  ASSERT_TRUE(Read(b, R"({"anchoredPosition": [0, -20], "sizeDelta": [-40, 60], "pivot": [0.5, 1],
                          "anchorMax": [1, 1], "anchorMin": [0, 1]})"));
  // The anchors span the canvas's top edge, so the width is 1920 - 40 = 1880, from x 20 to 1900.
  // The top is 1080 - 20 = 1060 and the bottom 60 lower. Corner 1 is top left, corner 3 bottom
  // right.
  for (RectTransform* r : {a, b}) {
    Vector3 w[4];
    r->GetWorldCorners(w);
    EXPECT_NEAR(w[1].x, 20, 1e-3);
    EXPECT_NEAR(w[1].y, 1060, 1e-3) << "20 below the top edge";
    EXPECT_NEAR(w[3].x, 1900, 1e-3);
    EXPECT_NEAR(w[3].y, 1000, 1e-3);
  }
}

TEST_F(UiContentTest, ImagesTextsAndControlsReadTheirFields) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect("panel", canvas->transform(), {300, 100});
  auto* img = rt->gameObject()->AddComponent<Image>();
  ASSERT_TRUE(Read(img, R"({"color": "#20262EB8", "sprite": "rounded:14", "type": "Sliced", "raycastTarget": false})"));
  ASSERT_TRUE(img->sprite);
  EXPECT_EQ(img->sprite, Sprite::RoundedRect(14)) << "rounded sprites are shared per radius";
  EXPECT_EQ(img->type, Image::Type::Sliced);
  EXPECT_FALSE(img->raycastTarget);
  // The last two hex digits are alpha: B8 is 184, about 0.72.
  EXPECT_NEAR(img->color.a, 0xB8 / 255.0f, 1e-4);
  std::string err;
  {
    LogCapture log;
    // A refused sprite does not fail the read: it returns true, leaves the sprite empty and logs
    // the reason.
    ASSERT_TRUE(Read(img, R"({"sprite": "../../etc/passwd"})"));
    EXPECT_FALSE(img->sprite) << "paths leaving the content folder are refused";
    EXPECT_TRUE(log.Contains("inside the content folder"));
    ASSERT_TRUE(Read(img, R"({"sprite": "rounded:wide"})"));
    EXPECT_TRUE(log.Contains("rounded:RADIUS"));
  }

  RectTransform* lt = MakeRect("label", rt, {300, 100});
  auto* text = lt->gameObject()->AddComponent<Text>();
  ASSERT_TRUE(Read(text, R"({"text": "<style=GET>Hi</style>", "font": "OpenSans-Light SDF", "fontSize": 30,
                             "alignment": "Center", "verticalAlignment": "Middle", "outlineWidth": 1.5,
                             "outlineColor": [0, 0, 0, 0.4]})"));
  EXPECT_EQ(text->font, "OpenSans-Light SDF");
  EXPECT_EQ(text->alignment, TextAlignH::Center);
  EXPECT_EQ(text->verticalAlignment, TextAlignV::Middle);
  // Unlike a bad sprite, an unknown enum name fails the read, and the error names the field.
  EXPECT_FALSE(Read(text, R"({"alignment": "Justified"})", &err));
  EXPECT_NE(err.find("alignment"), std::string::npos) << err;

  auto* slider = MakeRect("slider", rt, {200, 20})->gameObject()->AddComponent<Slider>();
  ASSERT_TRUE(Read(slider, R"({"minValue": 0, "maxValue": 100, "value": 250, "wholeNumbers": true,
                               "interactable": false, "colors": {"fadeDuration": 0}})"));
  EXPECT_FLOAT_EQ(slider->value(), 100) << "the value is clamped to the range";
  EXPECT_FALSE(slider->interactable());
  EXPECT_EQ(slider->colors.fadeDuration, 0);

  auto* toggle = MakeRect("toggle", rt, {20, 20})->gameObject()->AddComponent<Toggle>();
  int changes = 0;
  // Added before the read, so a notification sent while reading would be counted.
  toggle->onValueChanged.Add([&](bool) { ++changes; });
  ASSERT_TRUE(Read(toggle, R"({"isOn": false})"));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, 0) << "content sets the state without notifying";

  auto* scaler = canvas->GetComponent<CanvasScaler>();
  ASSERT_TRUE(Read(scaler, R"({"referenceResolution": [1280, 720], "matchWidthOrHeight": 1})"));
  // Applies the new reference before the factor is read: 1920 / 1280 and 1080 / 720 both give 1.5.
  canvas->Refresh();
  EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5);
}

}  // namespace
}  // namespace pel

#include <filesystem>
#include <fstream>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"

namespace pel {
namespace {

TEST_F(UiContentTest, TemplateOfAPanelInstantiatesUnderTheCanvasWithItsLayout) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(PELVORIN_TEST_OUTPUT) / "ui_content";
  fs::create_directories(root / "ui");
  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before the database opens it.
  std::ofstream(root / "layers.json") << R"({"layers": {}})";
  std::ofstream(root / "ui" / "panel.json") << R"({
    "name": "Panel",
    "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                   "sizeDelta": [400, 200], "anchoredPosition": [40, 30] },
    "components": [ { "type": "Image", "sprite": "rounded:12" } ],
    "children": [
      { "name": "Title",
        "transform": { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                       "sizeDelta": [-20, 40], "anchoredPosition": [0, -10] },
        "components": [ { "type": "Text", "text": "<style=GET>Pack</style>", "fontSize": 28, "alignment": "Center" } ] },
      { "name": "Go",
        "transform": { "type": "RectTransform", "sizeDelta": [120, 40], "anchoredPosition": [0, -40] },
        "components": [ { "type": "Image" }, { "type": "Button", "colors": { "fadeDuration": 0 } } ] } ] })";
  AssetDatabase db(root.string());
  // The template is named by its path below the root, without the .json ending.
  auto tpl = db.LoadTemplate("ui/panel");
  ASSERT_TRUE(tpl) << tpl.error();
  Canvas* canvas = MakeCanvas();
  GameObject* panel = Instantiate(tpl.value(), canvas->transform());
  ASSERT_NE(panel, nullptr);
  // The cast gives null both for a missing child and for one created with a plain Transform; the
  // assertion below catches either.
  auto* title = dynamic_cast<RectTransform*>(panel->transform()->Find("Title"));
  auto* go = dynamic_cast<RectTransform*>(panel->transform()->Find("Go"));
  ASSERT_TRUE(title && go);
  Vector3 w[4];
  static_cast<RectTransform*>(panel->transform())->GetWorldCorners(w);
  EXPECT_NEAR(w[0].x, 40, 1e-3) << "pinned to the canvas's bottom-left corner";
  EXPECT_NEAR(w[0].y, 30, 1e-3);
  title->GetWorldCorners(w);
  // The panel covers (40, 30) to (440, 230). The title stretches along its top with 20 taken off
  // the width, so it runs from x 50 to 430 with its top at 230 - 10 = 220.
  EXPECT_NEAR(w[1].x, 50, 1e-3);
  EXPECT_NEAR(w[1].y, 220, 1e-3) << "10 below the panel's top";
  EXPECT_NEAR(title->width(), 380, 1e-3);
  // No anchors are given, so the child is placed from the panel's centre (240, 130), and 40 down
  // gives y 90.
  EXPECT_NEAR(go->position().x, 240, 1e-3);
  EXPECT_NEAR(go->position().y, 90, 1e-3);
  auto* text = title->gameObject()->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  // The style tags are markup and give no glyphs, leaving the four letters of Pack.
  EXPECT_EQ(text->layout().glyphs.size(), 4u);
  EXPECT_EQ(go->gameObject()->GetComponent<Button>()->colors.fadeDuration, 0);
}

}  // namespace
}  // namespace pel
