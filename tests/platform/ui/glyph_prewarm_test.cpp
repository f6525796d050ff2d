// Glyphs built ahead: once a language's glyphs are prepared, a screen of its texts builds none;
// glyphs nobody prepared are spread over frames by the on-demand budget.
#include <algorithm>
#include <limits>

#include "platform/i18n/localization.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/font.h"
#include "platform/ui/glyph_prewarm.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_fixture.h"

namespace pel {
namespace {

// Checks glyph building by counting: FontFace::fieldsBuilt() tells how many fields were built, and
// the index list of a drawn frame tells how many glyphs reached the screen. Each test puts labels
// on a canvas, runs frames and compares the two counters, the prewarm queue or the quads' UVs with
// what the label layouts hold. The build counter, the queue, the frame budget and the glyph page
// are reached through static calls, so tests compare against a value sampled just before the step
// they check.
class GlyphPrewarmTest : public test::UIWorld {
 protected:
  void TearDown() override {
    // The budget is static and outlives the fixture, so a test's budget of 0 would otherwise slow
    // glyph building in the next test.
    GlyphPrewarm::SetFrameBudget(std::numeric_limits<double>::infinity());
    UIWorld::TearDown();
  }
  // Rich text is off so that markup in a term counts as plain characters; a null font keeps the
  // component's own.
  Text* Label(Canvas* canvas, const std::string& s, const char* font = nullptr) {
    auto* rt = MakeRect("label", canvas->transform(), {1800, 1000});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 20;
    t->richText = false;
    if (font) t->font = font;
    return t;
  }
  /// Runs one UI frame; returns the glyph quads it drew.
  static size_t Frame() {
    UiDrawList list;
    UIRenderer::Draw(list);
    return list.indices().size() / 6;
  }
  // Null and blank glyphs, such as spaces, get no quad, so this sum can be compared with Frame().
  static size_t Visible(Text* t) {
    size_t n = 0;
    for (const PlacedGlyph& g : t->layout().glyphs) n += g.glyph && !g.glyph->blank;
    return n;
  }
  static std::string AllTexts(const std::string& language) {
    std::string all, text;
    for (const std::string& term : Localization::GetTermNames(language))
      if (Localization::TryGet(term, language, text)) all += text + " ";
    return all;
  }
};

TEST_F(GlyphPrewarmTest, AFirstScreenOfTheLanguagesTextsBuildsNoGlyph) {
  Canvas* canvas = MakeCanvas();
  for (const char* language : {"Chinese", "German"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    GlyphPrewarm::QueueCurrentLanguage();
    EXPECT_GT(GlyphPrewarm::pending(), 0u) << "a new language queues its glyphs";
    GlyphPrewarm::Finish();
    EXPECT_EQ(GlyphPrewarm::pending(), 0u);
    // Sampled after Finish(), so the prepared glyphs are already counted and any later rise comes
    // from drawing.
    uint64_t built = FontFace::fieldsBuilt();
    std::string texts = AllTexts(language) + "0123456789 +-%/:";
    Text* regular = Label(canvas, texts);
    Text* bold = Label(canvas, texts, "OpenSans-Bold SDF");
    size_t quads = Frame();
    EXPECT_EQ(FontFace::fieldsBuilt(), built) << "the frame that first shows them builds no field";
    EXPECT_EQ(quads, Visible(regular) + Visible(bold)) << "and every glyph is drawn";
    EXPECT_GT(Visible(regular), 50u);
    // Both labels must go before the next language, or their quads would be added to its count.
    DestroyImmediate(regular->gameObject());
    DestroyImmediate(bold->gameObject());
  }
  // Characters no table holds are still built when a text shows them.
  uint64_t built = FontFace::fieldsBuilt();
  Label(canvas, "龘");
  EXPECT_EQ(Frame(), 1u);
  EXPECT_EQ(FontFace::fieldsBuilt(), built + 1);
}

TEST_F(GlyphPrewarmTest, GlyphsBeyondTheFramesBudgetAppearInLaterFrames) {
  Canvas* canvas = MakeCanvas();
  GlyphPrewarm::SetFrameBudget(0);  // one glyph a frame
  Label(canvas, "龘龗鼈");               // in no term table
  // A glyph that is not built yet is left out of the frame, and those already built stay, hence 1,
  // 2, 3 and then a steady 3.
  EXPECT_EQ(Frame(), 1u);
  EXPECT_EQ(Frame(), 2u);
  EXPECT_EQ(Frame(), 3u);
  EXPECT_EQ(Frame(), 3u);
}

TEST_F(GlyphPrewarmTest, TheQueueIsWorkedOffOverFrames) {
  Canvas* canvas = MakeCanvas();
  ASSERT_TRUE(Localization::SetCurrentLanguage("Chinese"));
  Label(canvas, "1");
  Frame();
  ASSERT_GT(GlyphPrewarm::pending(), 0u) << "one frame's budget does not build every face's glyphs";
  for (int frame = 0; frame < 5; ++frame) {
    // Needs a queue that outlasts all five frames: once pending() is 0 it cannot drop further.
    size_t before = GlyphPrewarm::pending();
    uint64_t built = FontFace::fieldsBuilt();
    Frame();
    EXPECT_LT(GlyphPrewarm::pending(), before) << "every frame makes progress";
    EXPECT_GT(FontFace::fieldsBuilt(), built);
  }
}

TEST_F(GlyphPrewarmTest, TextsDrawnBeforeTheGlyphPageGrowsInTheSameFrameReadTheGrownPage) {
  Canvas* canvas = MakeCanvas();
  Text* first = Label(canvas, "Abc");
  Frame();
  // Enough new glyphs after it in one frame to make the page grow under the first label.
  std::string many;
  // Encodes U+4E00 to U+4F8F by hand; all need three bytes, for example U+4E00 becomes E4 B8 80.
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) {
    many += static_cast<char>(0xE0 | (c >> 12));
    many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    many += static_cast<char>(0x80 | (c & 0x3F));
  }
  Text* second = Label(canvas, many);
  const uint64_t growths = UIAtlas::Glyphs().growths();
  UiDrawList list;
  UIRenderer::Draw(list);
  ASSERT_GT(UIAtlas::Glyphs().growths(), growths) << "the page grew in this frame";
  // UVs are read after the draw, so they refer to the grown page. If a side doubled from 1024 to
  // 2048, an old 0.5 would now be 0.25 and match nothing.
  std::vector<Rect> uvs;
  for (Text* t : {first, second})
    for (const PlacedGlyph& g : t->layout().glyphs)
      if (g.glyph && !g.glyph->blank) uvs.push_back(UIAtlas::Glyphs().UV(g.glyph->region));
  ASSERT_EQ(list.indices().size(), uvs.size() * 6) << "every glyph drawn once";
  int stale = 0;
  for (size_t q = 0; q + 5 < list.indices().size(); q += 6) {
    // The smallest and largest UV over the six indices give the quad's rectangle whatever its
    // vertex order.
    Vector2 mn(1e9f), mx(-1e9f);
    for (size_t k = q; k < q + 6; ++k) {
      mn = glm::min(mn, list.vertices()[list.indices()[k]].uv);
      mx = glm::max(mx, list.vertices()[list.indices()[k]].uv);
    }
    const bool known = std::any_of(uvs.begin(), uvs.end(), [&](const Rect& r) {
      return std::abs(r.xMin() - mn.x) < 1e-6f && std::abs(r.yMin() - mn.y) < 1e-6f &&
             std::abs(r.xMax() - mx.x) < 1e-6f && std::abs(r.yMax() - mx.y) < 1e-6f;
    });
    stale += !known;
  }
  EXPECT_EQ(stale, 0) << "quads laid on the page's old size";
}

}  // namespace
}  // namespace pel
