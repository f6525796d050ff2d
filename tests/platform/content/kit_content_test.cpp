// The authored kit meshes under content/meshes: every file builds, at building scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/mesh_kit.h"
#include "support/world.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using KitContentTest = test::World;

// Collects the authored JSON meshes under a content folder and builds them with the mesh kit,
// checking slots and size. A second test holds the houses to a narrower range, as the reference
// for the scale of the rest.
std::vector<fs::path> MeshFiles(const std::string& folder) {
  std::vector<fs::path> out;
  fs::path root = fs::path(PELVORIN_SOURCE_DIR) / "content/meshes" / folder;
  // A missing folder gives an empty list, which the callers catch through their own checks on the
  // number of files.
  if (!fs::exists(root)) return out;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.path().extension() == ".json") out.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the order of failures stable between
  // runs.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(KitContentTest, EveryAuthoredMeshBuildsAtBuildingScale) {
  auto files = MeshFiles("");
  ASSERT_FALSE(files.empty());
  for (auto& f : files) {
    SCOPED_TRACE(f.string());
    std::ifstream in(f);
    // With exceptions turned off, bad JSON comes back as a discarded value that the next check
    // reports under the file's name.
    auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "not JSON";
    auto m = BuildKitMesh(j, f.filename().string());
    ASSERT_TRUE(m.ok()) << m.error();
    const Bounds& b = m.value()->bounds();
    EXPECT_LE(m.value()->subMeshCount(), 8);
    EXPECT_LE(std::max(b.size().x, b.size().z), 2.6f) << "fits a building plot";
    EXPECT_LE(b.max().y, 3.0f);
    // Everything stands on y = 0, except what is built to reach down into water or a cliff.
    std::string name = f.stem().string();
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    if (name.rfind("waterplateau", 0) != 0 && name.rfind("wallplateau", 0) != 0) {
      // With a top at 2 the lowest allowed point is -1, which is 1 of 3 units of total height.
      EXPECT_GE(b.min().y, -0.5f * b.max().y) << "at most a third sunk into the ground";
      EXPECT_LE(b.min().y, 0.01f);
    }
  }
}

TEST_F(KitContentTest, HousesAreTheUnitOfScale) {
  auto files = MeshFiles("buildings");
  int houses = 0;
  for (auto& f : files) {
    if (f.stem().string().rfind("house_", 0) != 0) continue;
    ++houses;
    std::ifstream in(f);
    auto m = BuildKitMesh(nlohmann::json::parse(in));
    ASSERT_TRUE(m.ok()) << m.error();
    Vector3 s = m.value()->bounds().size();
    EXPECT_NEAR(s.x, 1.0f, 0.15f) << f;
    EXPECT_NEAR(s.z, 1.2f, 0.2f) << f;
    EXPECT_NEAR(s.y, 1.1f, 0.2f) << f;
  }
  // Also keeps the test from passing when no file matched the prefix.
  EXPECT_GE(houses, 2) << "houses come in variations";
}

}  // namespace
}  // namespace pel
