// Mesh blocks: appending and cutting pieces of a growing mesh, what each records as changed, and
// what the renderer then sends (only the new or moved part, while its buffers have room).
#include <cstdlib>
#include <memory>

#include "platform/app/window_session.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "support/offscreen_window.h"
#include "support/world.h"

namespace pel {
namespace {

/// A quad in the z = 0 plane at x offset `x`, colour `c`: four vertices, two triangles.
struct Quad {
  std::vector<Vector3> v, n;
  std::vector<Color> c;
  // These indices count from the quad's own first vertex. AppendBlock shifts them by the vertices
  // already in the mesh, so the second quad's 0, 1, 2 become 4, 5, 6.
  std::vector<uint32_t> t{0, 1, 2, 0, 2, 3};
  // The offset is the left edge, not the middle. With the default size a quad is 0.8 wide, so
  // offset 1 covers x from 1 to 1.8 and leaves a gap before the quad at 2.
  Quad(float x, Color col, float size = 0.4f) {
    v = {{x, -size, 0}, {x, size, 0}, {x + 2 * size, size, 0}, {x + 2 * size, -size, 0}};
    n.assign(4, Vector3(0, 0, -1));
    c.assign(4, col);
  }
};

TEST(MeshBlocks, AppendedBlocksAreRebasedAndCutBlocksMoveLaterIndicesDown) {
  Mesh m;
  const Quad a(0, {1, 0, 0, 1}), b(1, {0, 1, 0, 1}), c(2, {0, 0, 1, 1});
  m.AppendBlock(a.v, a.n, a.c, a.t);
  // A saved version is the starting point for ChangedSince, which reports what changed after it as
  // a first element and an end that is not included.
  const uint64_t afterA = m.version();
  m.AppendBlock(b.v, b.n, b.c, b.t);
  m.AppendBlock(c.v, c.n, c.c, c.t);
  ASSERT_EQ(m.vertices().size(), 12u);
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
  EXPECT_TRUE(m.grows());
  // Since A only B and C's elements changed.
  EXPECT_EQ(m.ChangedSince(MeshStream::Positions, afterA), (MeshRange{4, 12}));
  EXPECT_EQ(m.ChangedSince(MeshStream::Indices, afterA), (MeshRange{6, 18}));
  EXPECT_FLOAT_EQ(m.bounds().max().x, 2.8f);

  const uint64_t beforeCut = m.version();
  // B starts at vertex 4 and index 6, with 4 vertices and 6 indices. C's vertices move down by
  // four, so its indices 8 to 11 become 4 to 7.
  m.RemoveBlock(4, 4, 6, 6);  // B
  ASSERT_EQ(m.vertices().size(), 8u);
  EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(m.vertices()[4], c.v[0]);
  EXPECT_EQ(m.colors()[4], c.c[0]);
  // Only the tail that moved counts as changed, and the range ends at the new, smaller size.
  EXPECT_EQ(m.ChangedSince(MeshStream::Positions, beforeCut), (MeshRange{4, 8}));
  EXPECT_EQ(m.ChangedSince(MeshStream::Indices, beforeCut), (MeshRange{6, 12}));
  EXPECT_FLOAT_EQ(m.bounds().max().x, 2.8f);
  // C now sits where B was, so the same numbers cut it. The bounds then shrink to A's right edge,
  // 0 + 0.8.
  m.RemoveBlock(4, 4, 6, 6);  // C, the last one
  EXPECT_FLOAT_EQ(m.bounds().max().x, 0.8f);
  m.RemoveBlock(4, 4, 6, 6);  // outside the mesh now: refused
  EXPECT_EQ(m.vertices().size(), 4u);
}

TEST(MeshBlocks, AGrowingMeshSwitchesTo32BitIndicesPastTheSixteenBitRange) {
  Mesh m;
  // One block of 40000 vertices fits 16-bit indices, but two make 80000, which is past 65536. The
  // last local index, 39999, becomes 79999.
  std::vector<Vector3> v(40000, Vector3(0)), n(40000, Vector3(0, 1, 0));
  std::vector<Color> c(40000, Color(1));
  m.AppendBlock(v, n, c, {0, 1, 2});
  EXPECT_EQ(m.indexFormat(), IndexFormat::UInt16);
  m.AppendBlock(v, n, c, {0, 1, 39999});
  EXPECT_EQ(m.indexFormat(), IndexFormat::UInt32);
  EXPECT_EQ(m.GetTriangles(0).back(), 79999u);
}

class MeshBlockUpload : public test::World {
 protected:
  static constexpr int kW = 160, kH = 120;
  void SetUp() override {
    World::SetUp();
    session_ = test::OpenOffscreenWindow(kW, kH);
    if (!session_) GTEST_SKIP() << "no OpenGL ES 3.0 context";
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    // x = 1.4 is the middle of the second quad and of the whole row from 0 to 2.8, so all three
    // quads are in view.
    cam->transform()->SetPosition({1.4f, 0, -5});
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  }
  void TearDown() override {
    session_.reset();
    World::TearDown();
  }
  // Refreshes the pixels that At reads, so a frame must be drawn before each new look at the
  // image.
  const RenderStats& Frame() {
    session_->renderer().Render(kW, kH);
    pixels_ = session_->renderer().ReadPixels(kW, kH);
    return session_->renderer().stats();
  }
  Vector3 At(const Vector3& world) const {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    // Screen y counts from the bottom but the rows are stored from the top, so y = 0 reads row
    // 119. The point must be on screen, as the index is not checked.
    const size_t i = (static_cast<size_t>(kH - 1 - static_cast<int>(p.y)) * kW + static_cast<int>(p.x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  std::unique_ptr<WindowSession> session_;
  std::vector<uint8_t> pixels_;
};

TEST_F(MeshBlockUpload, AppendingSendsTheNewBlockAndCuttingSendsWhatMoved) {
  auto mesh = std::make_shared<Mesh>();
  // Chosen before the first append, so each index takes four bytes and the byte counts below hold.
  mesh->SetIndexFormat(IndexFormat::UInt32);
  GameObject* go = GameObject::Create("Combined");
  go->AddComponent<MeshFilter>()->SetMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("UnlitVertexColor"));
  const Quad a(0, {1, 0, 0, 1}), b(1, {0, 1, 0, 1}), c(2, {0, 0, 1, 1});
  mesh->AppendBlock(a.v, a.n, a.c, a.t);
  Frame();
  EXPECT_GT(At({0.4f, 0, 0}).r, 200);
  // Position and normal take 12 bytes each and colour 4, so a quad costs 4 * 28 + 6 * 4 = 136
  // bytes.
  const int64_t vertexBytes = 12 + 12 + 4, indexBytes = 4;

  // The counter keeps adding up over frames, so it is read before the change and the difference is
  // checked.
  int64_t bytes = session_->renderer().stats().meshBytesUploaded;
  mesh->AppendBlock(b.v, b.n, b.c, b.t);
  const RenderStats* s = &Frame();
  EXPECT_EQ(s->meshBytesUploaded - bytes, 4 * vertexBytes + 6 * indexBytes) << "B alone";
  EXPECT_GT(At({1.4f, 0, 0}).g, 200);
  EXPECT_GT(At({0.4f, 0, 0}).r, 200) << "A still drawn";

  mesh->AppendBlock(c.v, c.n, c.c, c.t);
  // Sends C before the count is taken, so the next difference holds only what the cut causes.
  Frame();
  bytes = session_->renderer().stats().meshBytesUploaded;
  mesh->RemoveBlock(4, 4, 6, 6);  // B leaves; C moves into its place
  s = &Frame();
  EXPECT_EQ(s->meshBytesUploaded - bytes, 4 * vertexBytes + 6 * indexBytes) << "C, moved down";
  // C moved only within the buffers. Its positions are unchanged, so it still shows at x = 2.4 and
  // B's old place is black.
  EXPECT_LT(At({1.4f, 0, 0}).g, 30) << "nothing of B is drawn";
  EXPECT_GT(At({2.4f, 0, 0}).b, 200);
  EXPECT_GT(At({0.4f, 0, 0}).r, 200);
}

}  // namespace
}  // namespace pel
