// UI draw list: batching by projection, clip and brush; pixel projection; bad triangles dropped.
#include "platform/render/ui_draw.h"
#include "support/world.h"

namespace pel {
namespace {

using UiDrawTest = test::World;

// Two plain rectangles make batch 0 and two with the sdf brush make batch 1, each of 12 indices.
// The clipped one is batch 2 and the one with a new projection is batch 3, each of 6. Six
// rectangles give 24 vertices and 36 indices.
TEST_F(UiDrawTest, StateChangesSplitBatchesAndRepeatsMerge) {
  UiDrawList list;
  auto tex = std::make_shared<Texture2D>(4, 4, TextureFormat::R8);
  UiBrush sdf{tex, UiTextureMode::Sdf, 0.1f};
  list.AddRect(Rect(0, 0, 10, 10), {1, 1, 1, 1});
  list.AddRect(Rect(10, 0, 10, 10), {1, 0, 0, 1});  // colour is per vertex: same batch
  list.AddRect(Rect(0, 0, 5, 5), {1, 1, 1, 1}, sdf);
  list.AddRect(Rect(5, 0, 5, 5), {1, 1, 1, 1}, sdf);
  list.SetClipRect(Rect(0, 0, 100, 50));
  list.AddRect(Rect(0, 0, 5, 5), {1, 1, 1, 1}, sdf);
  // The clip and the projection change with no rectangle in between, so together they start one
  // new batch and leave no empty one.
  list.ClearClipRect();
  list.SetProjection(UiDrawList::PixelProjection(640, 480));
  list.AddRect(Rect(0, 0, 5, 5), {1, 1, 1, 1}, sdf);

  const auto& b = list.batches();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].indexCount, 12u);
  EXPECT_EQ(b[1].firstIndex, 12u);
  EXPECT_EQ(b[1].indexCount, 12u);
  EXPECT_EQ(b[1].brush.texture, tex);
  ASSERT_TRUE(b[2].clip.has_value());
  EXPECT_EQ(*b[2].clip, Rect(0, 0, 100, 50));
  EXPECT_FALSE(b[3].clip.has_value());
  EXPECT_EQ(list.vertices().size(), 24u);
  EXPECT_EQ(list.indices().size(), 36u);
  list.Clear();
  EXPECT_TRUE(list.batches().empty());
  EXPECT_TRUE(list.vertices().empty());
}

TEST_F(UiDrawTest, QuadCornersCarryTheUvRect) {
  UiDrawList list;
  // A Rect is x, y, width, height. The far corner is (2 + 4, 3 + 5) = (6, 8), and its uv is (0.25
  // + 0.25, 0.5 + 0.5) = (0.5, 1). Vertices 0 and 2 are opposite corners.
  list.AddRect(Rect(2, 3, 4, 5), {1, 1, 1, 1}, {}, Rect(0.25f, 0.5f, 0.25f, 0.5f));
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position, Vector3(2, 3, 0));
  EXPECT_EQ(v[2].position, Vector3(6, 8, 0));
  EXPECT_EQ(v[0].uv, Vector2(0.25f, 0.5f));
  EXPECT_EQ(v[2].uv, Vector2(0.5f, 1.0f));
}

TEST_F(UiDrawTest, PixelProjectionMapsTheDrawableToClipSpace) {
  Matrix4x4 p = UiDrawList::PixelProjection(800, 600);
  // The origin is the bottom-left pixel corner and y grows upwards. In x, 0 goes to -1, 400 to 0
  // and 800 to 1.
  Vector4 bl = p * Vector4(0, 0, 0, 1), tr = p * Vector4(800, 600, 0, 1), mid = p * Vector4(400, 300, 0, 1);
  EXPECT_NEAR(bl.x, -1, 1e-6f);
  EXPECT_NEAR(bl.y, -1, 1e-6f);
  EXPECT_NEAR(tr.x, 1, 1e-6f);
  EXPECT_NEAR(tr.y, 1, 1e-6f);
  EXPECT_NEAR(mid.x, 0, 1e-6f);
  EXPECT_NEAR(mid.y, 0, 1e-6f);
}

TEST_F(UiDrawTest, TrianglesWithIndicesOutOfRangeAreDropped) {
  UiDrawList list;
  std::vector<UiVertex> v(3, UiVertex{{0, 0, 0}, {0, 0}, {1, 1, 1, 1}});
  // Three vertices allow indices 0 to 2, so the 3 rules out its whole triangle. The good triangle
  // before it stays.
  list.AddTriangles(v, {0, 1, 2, 0, 1, 3, 2, 1});  // second triangle is bad, the tail is incomplete
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].indexCount, 3u);
  EXPECT_EQ(list.indices(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(UiDrawTest, TextureRegionWritesAndBumpsTheVersion) {
  Texture2D t(4, 2, TextureFormat::R8);
  uint64_t v0 = t.version();
  // Two rows of two bytes. Placed at x = 1 in a texture 4 wide, they land on bytes 1 and 2 and on
  // bytes 5 and 6.
  const uint8_t patch[] = {7, 8, 9, 10};
  EXPECT_TRUE(t.SetRegion(1, 0, 2, 2, patch));
  EXPECT_GT(t.version(), v0);
  EXPECT_EQ(t.pixels(), (std::vector<uint8_t>{0, 7, 8, 0, 0, 9, 10, 0}));
  LogCapture log;
  // Columns 3 and 4 are asked for, but the last one is 3. The next call offers 3 bytes where 2 x 2
  // RGBA8 pixels need 16. Each refusal logs one error.
  EXPECT_FALSE(t.SetRegion(3, 0, 2, 1, patch));
  EXPECT_FALSE(t.SetPixels(2, 2, TextureFormat::RGBA8, std::vector<uint8_t>(3)));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace pel
