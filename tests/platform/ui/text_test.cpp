// Text layout and drawing: wrapping, alignment, spacing, preferred sizes, fallback glyphs and the draw list.
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_fixture.h"

namespace pel {
namespace {

// Builds Text and Image components on a fresh canvas and compares the results with positions
// worked out by hand. Data runs from component fields to layout(), then to PopulateMesh() for one
// graphic or UIRenderer::Draw() for the whole canvas. Rects are centred on their pivot, so a label
// 200 wide runs from -100 to 100 in local x, with y pointing up. The font library tests near the
// end need no canvas and run on the plain World fixture.
class TextTest : public test::UIWorld {
 protected:
  void SetUp() override {
    // The base fixture sets the 1920 x 1080 screen, so it runs before MakeCanvas refreshes the
    // canvas. Screen and reference resolution are then equal and one canvas unit is one pixel.
    UIWorld::SetUp();
    canvas = MakeCanvas();
  }
  // Leaves wordWrap and the alignments at their defaults; the wrapping tests rely on wrapping
  // being on from the start.
  Text* Label(const std::string& s, Vector2 size, float fontSize = 20) {
    RectTransform* rt = MakeRect("label", canvas->transform(), size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
  Text* t = Label("the quick brown fox jumps over the lazy dog again and again", {200, 400});
  const TextLayout& l = t->layout();
  ASSERT_GT(l.lines.size(), 2u);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 200 + 1e-3) << "every line fits";
  for (size_t i = 1; i < l.lines.size(); ++i) {
    ASSERT_GT(l.lines[i].glyphCount, 0);
    const PlacedGlyph& first = l.glyphs[size_t(l.lines[i].firstGlyph)];
    EXPECT_NEAR(first.pen.x, -100, 1e-3) << "lines start at the left edge, with no leading space";
  }
  // Measured while wrapping is still on, then compared with the real width of the single unwrapped
  // line below.
  float unwrapped = t->preferredWidth();
  EXPECT_GT(unwrapped, 400) << "the preferred width is the text on one line";
  t->wordWrap = false;
  EXPECT_EQ(t->layout().lines.size(), 1u);
  EXPECT_NEAR(t->layout().width, unwrapped, 1e-3);

  Text* one = Label("Supercalifragilistic", {60, 200});
  EXPECT_GT(one->layout().lines.size(), 1u) << "a word longer than the line breaks between letters";
  for (const TextLine& line : one->layout().lines) EXPECT_LE(line.width, 60 + 1e-3);
}

TEST_F(TextTest, IdeographsWrapBetweenCharactersFromTheFallbackFace) {
  // The string has no spaces, so breaks between characters are the one way to keep it within 120.
  Text* t = Label("岛屿建设者的安静世界里每一座房子都有它的位置。", {120, 400});
  const TextLayout& l = t->layout();
  ASSERT_GT(l.lines.size(), 1u);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 120 + 1e-3);
  const FontFace* cjk = l.glyphs.front().glyph->face;
  EXPECT_NE(cjk, FontLibrary::Default()) << "Open Sans has no ideographs: they come from the fallback";
  EXPECT_TRUE(cjk->HasCharacter(U'岛'));
  // The full stop stays with the character before it.
  const TextLine& last = l.lines.back();
  // A full stop wrapped on its own would leave a last line of one glyph.
  EXPECT_GE(last.glyphCount, 2);
}

TEST_F(TextTest, AlignmentLineSpacingAndPreferredHeight) {
  Text* t = Label("ab\ncdef", {300, 200});
  t->alignment = TextAlignH::Center;
  const TextLayout& c = t->layout();
  ASSERT_EQ(c.lines.size(), 2u);
  float left0 = c.glyphs[0].pen.x;
  EXPECT_NEAR(left0, -c.lines[0].width / 2, 0.5) << "centred line";
  t->alignment = TextAlignH::Right;
  const TextLayout& r = t->layout();
  // Pen position plus line width is the line's right end; half of the 300 wide rect is 150.
  EXPECT_NEAR(r.glyphs[size_t(r.lines[1].firstGlyph)].pen.x + r.lines[1].width, 150, 0.5) << "right edge";
  // Baselines fall as y decreases, so the upper line minus the lower one is positive. The gap and
  // height are kept as floats because r refers to a layout that later calls may replace.
  float gap1 = r.lines[0].baseline - r.lines[1].baseline;
  float h1 = t->preferredHeight();
  t->lineSpacing = 2;
  const TextLayout& s = t->layout();
  EXPECT_NEAR(s.lines[0].baseline - s.lines[1].baseline, 2 * gap1, 1e-3);
  // Two lines have one gap between them, so doubling the spacing adds exactly one gap1.
  EXPECT_NEAR(t->preferredHeight() - h1, gap1, 1e-3) << "the extra spacing adds to the height";

  t->lineSpacing = 1;
  t->verticalAlignment = TextAlignV::Top;
  float topBaseline = t->layout().lines[0].baseline;
  t->verticalAlignment = TextAlignV::Bottom;
  const TextLayout& b = t->layout();
  // bounds.y is the lower edge of the text block; the rect is 200 high, so its bottom is at -100.
  EXPECT_NEAR(b.bounds.y, -100, 1e-3) << "the block sits on the bottom edge";
  EXPECT_LT(b.lines[0].baseline, topBaseline);
  t->verticalAlignment = TextAlignV::Middle;
  EXPECT_NEAR(t->layout().bounds.center().y, 0, 1e-3);

  Text* big = Label("<size=40>Big</size> small", {400, 100});
  EXPECT_GT(big->layout().lines[0].ascent, Label("small", {400, 100})->layout().lines[0].ascent)
      << "a line is as tall as its largest run";
}

TEST_F(TextTest, SpacesAndChangesRelayout) {
  Text* t = Label("A<space=2em>B", {600, 100});
  const TextLayout& l = t->layout();
  ASSERT_EQ(l.glyphs.size(), 2u);
  const Glyph& a = *l.glyphs[0].glyph;
  // Advances are per unit of font size: at size 20 the A moves the pen by advance * 20, and 2em
  // adds 40. The space tag itself places no glyph.
  EXPECT_NEAR(l.glyphs[1].pen.x - l.glyphs[0].pen.x, a.advance * 20 + 40, 0.5);

  // Assigning the field is enough; layout() has to notice the change without being told.
  t->text = "A";
  EXPECT_EQ(t->layout().glyphs.size(), 1u) << "a new text lays out again";
  t->rectTransform()->SetSizeDelta({10, 100});
  t->text = "A B";
  EXPECT_EQ(t->layout().lines.size(), 2u) << "a narrower rect wraps again";
}

TEST_F(TextTest, DrawsGlyphQuadsFromTheDistanceFieldAtlas) {
  Text* t = Label("Hi 你好", {400, 100}, 48);
  t->outlineWidth = 2;
  UIMesh mesh;
  t->PopulateMesh(mesh);
  // The space between the two scripts is laid out but gives no quad.
  ASSERT_EQ(mesh.vertices.size(), 4u * 4) << "four visible glyphs, one quad each";
  ASSERT_FALSE(mesh.runs.empty());
  const UiBrush& brush = mesh.runs[0].brush;
  EXPECT_EQ(brush.mode, UiTextureMode::Sdf);
  ASSERT_TRUE(brush.texture);
  EXPECT_EQ(brush.texture->format(), TextureFormat::R8);
  EXPECT_GT(brush.outlineWidth, 0);
  // The brush does not carry the label's width of 2 as it stands: it has to arrive converted,
  // above 0 and at most 0.5.
  EXPECT_LE(brush.outlineWidth, 0.5f);
  // The glyph's field is in the atlas: above the edge value inside the strokes, low around them.
  const PlacedGlyph& h = t->layout().glyphs[0];
  ASSERT_TRUE(h.glyph->rendered);
  const auto& px = brush.texture->pixels();
  int w = brush.texture->width();
  const AtlasRegion& r = h.glyph->region;
  int inside = 0, outside = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      // The page has one byte per pixel in rows of w. Values from 50 to 160 count for neither
      // side, so a blank or a solid region fails one of the two checks.
      uint8_t v = px[size_t(y) * w + x];
      inside += v > 160;
      outside += v < 50;
    }
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);
  // Bigger type draws bigger quads from the same field.
  Text* small = Label("H", {400, 100}, 14);
  UIMesh sm;
  small->PopulateMesh(sm);
  ASSERT_EQ(sm.vertices.size(), 4u);
  // Vertices 0 and 2 are opposite corners of the first quad, which is the H in both meshes, so
  // their x difference is the quad's width.
  float wBig = mesh.vertices[2].position.x - mesh.vertices[0].position.x;
  float wSmall = sm.vertices[2].position.x - sm.vertices[0].position.x;
  EXPECT_NEAR(wBig / wSmall, 48.0f / 14.0f, 0.05);
  EXPECT_EQ(sm.vertices[0].uv, mesh.vertices[0].uv);
}

TEST_F(TextTest, CanvasBatchesByBrushAndClip) {
  RectTransform* panel = MakeRect("panel", canvas->transform(), {600, 300});
  auto* bg = panel->gameObject()->AddComponent<Image>();
  bg->sprite = Sprite::RoundedRect(16);
  bg->type = Image::Type::Sliced;
  bg->color = {0.1f, 0.12f, 0.15f, 0.6f};
  for (int i = 0; i < 3; ++i) {
    RectTransform* icon = MakeRect("icon", panel, {40, 40}, {-200.0f + 60 * i, 80});
    icon->gameObject()->AddComponent<Image>();
  }
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt = MakeRect("label", panel, {200, 40}, {0, -40.0f * i});
    rt->gameObject()->AddComponent<Text>()->text = "Label " + std::to_string(i);
  }
  UiDrawList list;
  UIRenderer::Draw(list);
  ASSERT_EQ(list.batches().size(), 2u) << "sprites and solid images share the sprite page; texts share the glyph page";
  EXPECT_EQ(list.batches()[0].brush.mode, UiTextureMode::Color);
  EXPECT_EQ(list.batches()[1].brush.mode, UiTextureMode::Sdf);
  // Twelve quads with two triangles each make 72 indices.
  EXPECT_EQ(list.batches()[0].indexCount, (9u + 3u) * 6u) << "nine slices and three quads";

  // A mask clips what is below it: its own batch with the pixel rect of the mask.
  RectTransform* view = MakeRect("view", canvas->transform(), {100, 50}, {300, 0});
  view->gameObject()->AddComponent<RectMask>();
  RectTransform* inside = MakeRect("inside", view, {300, 300});
  inside->gameObject()->AddComponent<Image>();
  // Emptied first so that the counts below cover the second pass alone.
  list.Clear();
  UIRenderer::Draw(list);
  ASSERT_EQ(list.batches().size(), 3u);
  ASSERT_TRUE(list.batches()[2].clip.has_value());
  // The mask is centred at (1260, 540), so its lower left corner is 50 left of and 25 below that,
  // at (1210, 515).
  EXPECT_EQ(*list.batches()[2].clip, Rect(960 + 250, 540 - 25, 100, 50));
  EXPECT_FALSE(list.batches()[1].clip.has_value());
  // The image reaches up to y 690, so the mask alone rejects y 640. The panel behind spans x 660
  // to 1260: this pointer lies exactly on its right edge, which must not count as a hit. A pointer
  // further left would find the panel.
  EXPECT_EQ(EventSystem::Raycast({960 + 300, 540 + 100}).gameObject.get(), nullptr)
      << "pointers outside the mask miss the clipped image";
  EXPECT_EQ(EventSystem::Raycast({960 + 300, 540 + 10}).gameObject.get(), inside->gameObject());
}

TEST_F(TextTest, ImageFillsCutTheGeometry) {
  RectTransform* rt = MakeRect("bar", canvas->transform(), {200, 100});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  // Sums triangle areas from half the cross product of two edges. The absolute value makes winding
  // irrelevant, overlapping triangles would count twice, and an empty mesh gives 0.
  auto area = [&] {
    UIMesh m;
    img->PopulateMesh(m);
    double a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vector3 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
              p2 = m.vertices[m.indices[i + 2]].position;
      a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) / 2;
    }
    return a;
  };
  struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    Vector2 hit, miss;  // local points inside and outside the filled part
  };
  // The rect spans x -100 to 100 and y -50 to 50. Horizontal from origin 1 at 0.25 fills x 50 to
  // 100, so 80 hits. Vertical from origin 1 at 0.1 fills y 40 to 50, so 48 hits. Radial from
  // origin 0 starts at the bottom, and at 0.75 leaves the bottom-right quarter empty.
  const FillCase cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-80, 0}, {0, 0}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {80, 0}, {0, 0}},
      {Image::FillMethod::Vertical, 0, 0.5f, {0, -20}, {0, 20}},
      {Image::FillMethod::Vertical, 1, 0.1f, {0, 48}, {0, 0}},
      {Image::FillMethod::Radial360, 2, 0.25f, {40, 40}, {-40, 40}},  // from the top, clockwise: the top-right quarter
      {Image::FillMethod::Radial360, 0, 0.75f, {-40, 40}, {40, -40}},
  };
  for (const FillCase& c : cases) {
    // One image serves all cases, so each case sets all three fill fields and inherits nothing
    // from the one before.
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    EXPECT_NEAR(area(), 200 * 100 * c.amount, 200 * 100 * 0.002) << int(c.method) << " " << c.origin;
    EXPECT_TRUE(img->RaycastLocal(c.hit)) << int(c.method) << " " << c.origin;
    EXPECT_FALSE(img->RaycastLocal(c.miss)) << int(c.method) << " " << c.origin;
  }
  img->fillAmount = 0;
  EXPECT_EQ(area(), 0);
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using FontLibraryTest = test::World;

TEST_F(FontLibraryTest, EveryFaceLoadsByItsNamesAndUnknownNamesGiveNone) {
  for (const std::string& n : FontLibrary::Names()) {
    const FontFace* f = FontLibrary::Find(n);
    ASSERT_NE(f, nullptr) << n;
    EXPECT_EQ(f->name(), n);
    EXPECT_GT(f->ascent(), 0.5f) << n;
    EXPECT_GT(f->lineHeight(), f->ascent()) << n;
  }
  // Find ignores case and accepts a name without its " SDF" ending.
  EXPECT_EQ(FontLibrary::Find("opensans-bold"), FontLibrary::Find("OpenSans-Bold SDF")) << "any case, suffix optional";
  EXPECT_NE(FontLibrary::Find("OpenSans-Bold SDF"), FontLibrary::Find("OpenSans-Light SDF"));
  EXPECT_EQ(FontLibrary::Find("Comic Sans"), nullptr);
  const FontFace* bold = FontLibrary::Find("OpenSans-Bold SDF");
  EXPECT_GT(bold->GetGlyph(U'W').advance, FontLibrary::Find("OpenSans-Light SDF")->GetGlyph(U'W').advance * 0.9f);
  const Glyph& han = bold->GetGlyph(U'岛');
  EXPECT_NE(han.face, bold) << "the ideograph comes from the fallback face";
  EXPECT_FALSE(han.blank);
  // Render assigns the region compared below, and may be called through a face other than the one
  // that owns the glyph.
  bold->Render(han);
  const Glyph& again = FontLibrary::Find("OpenSans-Light SDF")->GetGlyph(U'岛');
  FontLibrary::Find("OpenSans-Light SDF")->Render(again);
  EXPECT_EQ(again.region.page, han.region.page);
  EXPECT_EQ(again.region.x, han.region.x) << "a fallback glyph is drawn once and shared by every face";
  EXPECT_EQ(again.region.y, han.region.y);
}

}  // namespace
}  // namespace pel
