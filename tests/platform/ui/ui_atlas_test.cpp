// UI atlas pages grow in place: what they hold keeps its place and pixels, and glyphs are not built again.
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/ui_atlas.h"
#include "support/world.h"

namespace pel {
namespace {

using UIAtlasTest = test::World;

// Checks that atlas pages can grow while regions handed out earlier stay valid. The first test
// fills a private atlas with blocks whose bytes Pattern derives from block number and offset, so a
// moved or overwritten block shows up as a mismatch. The second forces the shared glyph atlas to
// grow and compares one glyph's pixels before and after.
uint8_t Pattern(int block, int k) { return static_cast<uint8_t>(block * 37 + k * 11 + 1); }

TEST_F(UIAtlasTest, GrowingPagesKeepEveryBlockWhereItWasWithItsPixels) {
  UIAtlas atlas(TextureFormat::R8, 256, 64);
  std::vector<AtlasRegion> blocks;
  std::vector<int> sizes;  // page 0's sizes as it grows
  // Sizes vary from 6 x 5 up to at most 35 x 28, so the packer meets uneven blocks.
  for (int i = 0; i < 160; ++i) {
    int w = 6 + (i * 7) % 30, h = 5 + (i * 5) % 24;
    std::vector<uint8_t> px(size_t(w * h));
    for (int k = 0; k < w * h; ++k) px[size_t(k)] = Pattern(i, k);
    AtlasRegion r = atlas.Allocate(w, h);
    ASSERT_TRUE(r.valid());
    atlas.Write(r, px.data());
    blocks.push_back(r);
    int s = atlas.Page(0)->width();
    if (sizes.empty() || sizes.back() != s) sizes.push_back(s);
    // Rechecks all blocks so far after each allocation, so a failure names the step that disturbed
    // them.
    for (size_t b = 0; b < blocks.size(); ++b) {
      const AtlasRegion& q = blocks[b];
      const Texture2DPtr& page = atlas.Page(q.page);
      int pw = page->width();
      ASSERT_EQ(page->height(), pw);
      Rect uv = atlas.UV(q);
      ASSERT_NEAR(uv.x * pw, q.x, 1e-3) << "block " << b;
      // Regions count rows from the top, uv from the bottom. On a page of 64, a block at y 10 with
      // height 5 has uv.y = 1 - 15/64, which converts back to 10.
      ASSERT_NEAR((1 - uv.y - uv.height) * pw, q.y, 1e-3) << "block " << b;
      ASSERT_NEAR(uv.width * pw, q.width, 1e-3) << "block " << b;
      // Samples every seventh pixel; in a block 6 wide, k = 7 is row 1, column 1.
      for (int k = 0; k < q.width * q.height; k += 7)
        ASSERT_EQ(page->pixels()[size_t((q.y + k / q.width) * pw + q.x + k % q.width)], Pattern(int(b), k))
            << "block " << b << " after " << i + 1 << " blocks";
    }
  }
  EXPECT_EQ(sizes, (std::vector<int>{64, 128, 256})) << "page 0 doubled until the largest size";
  EXPECT_GE(atlas.pageCount(), 2) << "then a new page started";
  EXPECT_EQ(atlas.Page(1)->width() <= 256, true);
}

TEST_F(UIAtlasTest, GlyphsKeepTheirFieldsWhenTheGlyphPageGrows) {
  const FontFace* face = FontLibrary::Default();
  ASSERT_NE(face, nullptr);
  const Glyph& g = face->GetGlyph(U'R');
  face->Render(g);
  ASSERT_TRUE(g.region.valid());
  UIAtlas& atlas = UIAtlas::Glyphs();
  Texture2DPtr page = atlas.Page(g.region.page);
  int before = page->width();
  auto field = [&] {
    std::vector<uint8_t> px;
    // Read anew on each call, because growing the page changes the row length used for indexing.
    int w = page->width();
    for (int y = g.region.y; y < g.region.y + g.region.height; ++y)
      for (int x = g.region.x; x < g.region.x + g.region.width; ++x) px.push_back(page->pixels()[size_t(y * w + x)]);
    return px;
  };
  std::vector<uint8_t> was = field();
  // A running total, so only its difference across the growth matters.
  uint64_t built = FontFace::fieldsBuilt();
  AtlasRegion big = atlas.Allocate(before - 2, before - 2);  // cannot fit beside the glyph: the page grows
  ASSERT_TRUE(big.valid());
  EXPECT_EQ(big.page, g.region.page);
  EXPECT_EQ(atlas.Page(g.region.page), page) << "the same texture, larger";
  EXPECT_GT(page->width(), before);
  EXPECT_EQ(field(), was);
  EXPECT_EQ(FontFace::fieldsBuilt(), built) << "nothing is built again";
  EXPECT_NEAR(atlas.UV(g.region).x * page->width(), g.region.x, 1e-3);
}

}  // namespace
}  // namespace pel
