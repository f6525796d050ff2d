// Mesh change tracking: unchanged data is no change, and a change of the same length says
// which elements differ, so uploads can send only those.
#include <gtest/gtest.h>

#include "platform/render/mesh.h"

namespace pel {
namespace {

// Builds a zigzag strip whose two sub-meshes hold six indices each, so sub-mesh 0 fills places 0
// to 5 of the index stream and sub-mesh 1 places 6 to 11. The triangles reach vertex 5, so n must
// be at least 6.
MeshPtr Strip(size_t n) {
  auto m = std::make_shared<Mesh>();
  std::vector<Vector3> v;
  for (size_t i = 0; i < n; ++i) v.push_back({static_cast<float>(i), 0, static_cast<float>(i % 2)});
  m->SetVertices(v);
  m->SetColors(std::vector<Color>(n, Color(1, 1, 1, 1)));
  m->SetSubMeshCount(2);
  m->SetTriangles({0, 1, 2, 1, 3, 2}, 0);
  m->SetTriangles({2, 3, 4, 3, 5, 4}, 1);
  return m;
}

TEST(MeshChanges, SameDataChangesNothing) {
  MeshPtr m = Strip(8);
  uint64_t v = m->version();
  m->SetVertices(m->vertices());
  m->SetColors(m->colors());
  m->SetTriangles(m->GetTriangles(1), 1);
  m->SetSubMeshCount(2);
  m->SetIndexFormat(m->indexFormat());
  EXPECT_EQ(m->version(), v);
  for (MeshStream s : {MeshStream::Positions, MeshStream::Colors, MeshStream::Indices})
    EXPECT_EQ(m->ChangedSince(s, v), MeshRange{});
}

TEST(MeshChanges, ChangesOfTheSameLengthKnowTheirRange) {
  MeshPtr m = Strip(8);
  uint64_t v0 = m->version();
  std::vector<Color> c = m->colors();
  // Elements 2 and 4 differ. A range is half-open and has no gaps, so {2, 5} also takes in the
  // unchanged element 3.
  c[2] = c[4] = Color(1, 0, 0, 1);
  m->SetColors(c);
  EXPECT_GT(m->version(), v0);
  EXPECT_EQ(m->ChangedSince(MeshStream::Colors, v0), (MeshRange{2, 5}));
  EXPECT_EQ(m->ChangedSince(MeshStream::Positions, v0), MeshRange{}) << "other streams untouched";
  uint64_t v1 = m->version();
  c[6] = Color(0, 1, 0, 1);
  m->SetColors(c);
  EXPECT_EQ(m->ChangedSince(MeshStream::Colors, v1), (MeshRange{6, 7})) << "a reader that kept up gets the newest change only";
  // A reader still at v0 gets both edits joined: {2, 5} and {6, 7} become {2, 7}.
  EXPECT_EQ(m->ChangedSince(MeshStream::Colors, v0), (MeshRange{2, 7}));
  // Another sub-mesh's triangles, same count: only its part of the index buffer.
  uint64_t v2 = m->version();
  // Index 2 stays first in the new list, yet the expected range starts at 6, so the sub-mesh's
  // part counts as changed as a whole.
  m->SetTriangles({2, 4, 3, 3, 4, 5}, 1);
  EXPECT_EQ(m->ChangedSince(MeshStream::Indices, v2), (MeshRange{6, 12}));
  std::vector<Vector3> p = m->vertices();
  p[7].y = 3;
  m->SetVertices(p);
  // v2 is older than the triangle edit too, but each stream answers for itself.
  EXPECT_EQ(m->ChangedSince(MeshStream::Positions, v2), (MeshRange{7, 8}));
  EXPECT_FLOAT_EQ(m->bounds().max().y, 3) << "bounds follow";
}

TEST(MeshChanges, ANewLengthOrLayoutChangesAllOfAStream) {
  MeshPtr m = Strip(8);
  uint64_t v = m->version();
  std::vector<Vector3> p = m->vertices();
  p.push_back({9, 9, 9});
  m->SetVertices(p);
  EXPECT_EQ(m->ChangedSince(MeshStream::Positions, v), std::nullopt);
  EXPECT_EQ(m->ChangedSince(MeshStream::Colors, v), std::nullopt) << "laid out by vertex count";
  uint64_t v1 = m->version();
  // Sub-mesh 0 shrinks from six indices to three, so the part behind it no longer starts at 6 and
  // no range can describe the change.
  m->SetTriangles({0, 1, 2}, 0);
  EXPECT_EQ(m->ChangedSince(MeshStream::Indices, v1), std::nullopt) << "sub-mesh 1 moves";
  // A reader from before a whole change learns nothing from later small ones.
  std::vector<Color> c = m->colors();
  // Going from 8 to 9 colours is the whole change; v2 is read after it, v before it.
  c.resize(9, Color(1, 1, 1, 1));
  m->SetColors(c);
  uint64_t v2 = m->version();
  c[0] = Color(0, 0, 0, 1);
  m->SetColors(c);
  EXPECT_EQ(m->ChangedSince(MeshStream::Colors, v), std::nullopt);
  EXPECT_EQ(m->ChangedSince(MeshStream::Colors, v2), (MeshRange{0, 1}));
}

}  // namespace
}  // namespace pel
