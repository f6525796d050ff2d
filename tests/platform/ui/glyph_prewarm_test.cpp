// Glyphs built ahead: once a language's glyphs are prepared, a screen of its texts builds none;
// glyphs nobody prepared are spread over frames by the on-demand budget.
#include <limits>

#include "platform/i18n/localization.h"
#include "platform/render/ui_draw.h"
#include "platform/ui/font.h"
#include "platform/ui/glyph_prewarm.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_fixture.h"

namespace pel {
namespace {

class GlyphPrewarmTest : public test::UIWorld {
 protected:
  void TearDown() override {
    GlyphPrewarm::SetFrameBudget(std::numeric_limits<double>::infinity());
    UIWorld::TearDown();
  }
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
    uint64_t built = FontFace::fieldsBuilt();
    std::string texts = AllTexts(language) + "0123456789 +-%/:";
    Text* regular = Label(canvas, texts);
    Text* bold = Label(canvas, texts, "OpenSans-Bold SDF");
    size_t quads = Frame();
    EXPECT_EQ(FontFace::fieldsBuilt(), built) << "the frame that first shows them builds no field";
    EXPECT_EQ(quads, Visible(regular) + Visible(bold)) << "and every glyph is drawn";
    EXPECT_GT(Visible(regular), 50u);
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
    size_t before = GlyphPrewarm::pending();
    uint64_t built = FontFace::fieldsBuilt();
    Frame();
    EXPECT_LT(GlyphPrewarm::pending(), before) << "every frame makes progress";
    EXPECT_GT(FontFace::fieldsBuilt(), built);
  }
}

}  // namespace
}  // namespace pel
