// Asset placement: descriptions, heat maps, basic placement, drops with their slide, the narrow/wide search.
#include <gtest/gtest.h>

#include <cmath>

#include "buildings/grounded_checker.h"
#include "buildings/spawn_position_override.h"
#include "islands/asset_data.h"
#include "islands/asset_folder.h"
#include "islands/position_heatmap.h"
#include "islands/terrain_generator.h"
#include "islands/to_basic_placement.h"
#include "islands/to_drop_assets.h"
#include "islands/to_narrow_wide_asset_drop.h"
#include "islands/transform_tools.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "support/island_test_kit.h"
#include "support/world.h"

namespace pel::test {
namespace {

// Checks asset descriptions, heat maps, placement operations and transform helpers on small scenes
// by measuring what they leave behind. A test of an operation builds a detached recipe, hangs the
// operation under it and hands it to Run, which steps a copy of the generator until it reports
// that it is done. The placed objects are then read from the copy's terrain parent, and counters
// from the copy's operation, because the recipe itself is not run. Operations tell ground from
// obstacles by layer, so slabs must stand in the world before the run starts.
constexpr int kGround = 8;
// Rocks and pillars share this layer, so a single forbidden mask keeps a rock out of the pillars
// and out of other rocks.
constexpr int kStructure = 10;

/// A heat map from grey levels given bottom row first (y = 0 is the bottom row).
std::shared_ptr<Texture2D> GreyMap(int w, int h, const std::vector<uint8_t>& bottomUp) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t g = bottomUp[static_cast<size_t>(y) * w + x];
      // The pixel buffer starts with the top row, so rows are flipped here. In a 3 by 2 map, y = 0
      // goes to buffer row 1, which begins at byte (1 * 3 + 0) * 4 = 12.
      uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      p[0] = p[1] = p[2] = g;
      p[3] = 255;
    }
  auto t = std::make_shared<Texture2D>();
  // The barren-map tests look for this name in the log, so changing it means changing them too.
  t->name = "test_map.png";
  t->SetPixels(w, h, TextureFormat::RGBA8, std::move(px));
  return t;
}

// Grey 0 gives the whole map full weight and 255 gives it none, which is how the tests switch
// between a map that can be drawn from and a barren one.
std::shared_ptr<Texture2D> FlatMap(int w, int h, uint8_t grey) {
  return GreyMap(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, grey));
}

/// A box of ground (or anything else) whose top lies at `top`.
GameObject* Slab(const Vector3& centre, const Vector3& size, int layer) {
  GameObject* go = GameObject::Create("Slab");
  go->layer = layer;
  // The position is the middle of the box, so its top is centre.y + size.y / 2: a centre at -0.5
  // with height 1 puts the ground at 0.
  go->transform()->SetPosition(centre);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

class AssetPlacementTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject* managers = GameObject::Create("Managers");
    slm = managers->AddComponent<SaveLoadManager>();
    rock = MakeRock("Rock", 0.5f);
    // Placed copies are recorded in the save by id, so the template has to be in this list before
    // a run; one test compares the recorded ids with the objects placed.
    slm->liGoIslandPlaceableIDs.push_back(rock);
  }

  /// A small rock template: a box collider on the structure layer, one ground probe at its foot,
  /// and a square mesh of half width `half` for the bounds test.
  GameObject* MakeRock(const std::string& name, float half) {
    GameObject* go = MakeAssetTemplate(name);
    go->layer = kStructure;
    // The collider comes with the template from MakeAssetTemplate; it is resized here, not added.
    BoxCollider* bc = go->GetComponent<BoxCollider>();
    bc->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    // With a half height of 0.2, a centre at 0.21 leaves the box bottom 0.01 above the pivot. A
    // rock resting at height 0 therefore doesn't touch the ground with its own box.
    bc->SetCenter(Vector3(0, 0.21f, 0));
    auto mesh = std::make_shared<Mesh>();
    // The corners lie farther from the pivot than `half`: with 0.5 they are about 0.71 away. The
    // island bounds are measured at these vertices, not at the pivot.
    mesh->SetVertices({{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    GameObject* probe = GameObject::CreateDetached("Probe");
    // Passing false keeps the local pose, so the probe ends up at the rock's pivot, level with its
    // foot.
    probe->transform()->SetParent(go->transform(), false);
    probe->AddComponent<GroundedChecker>();
    return go;
  }

  TerrainGenerator* NewRecipe(float radius = 10) {
    TerrainGenerator* g = MakeDetached<TerrainGenerator>("Terrain");
    g->fRadius = radius;
    return g;
  }

  // Instantiating the recipe copies its children as well, so the run works on its own copy of the
  // operation. The type name serves merely as the object's label.
  template <class Op>
  Op* AddOp(TerrainGenerator* recipe) {
    return MakeDetached<Op>(typeid(Op).name(), recipe->gameObject());
  }

  static void UseRock(AssetDataDynamicContainer& c, GameObject* tmpl) { c.assetData.goAsset = tmpl; }

  // Runs a copy of the recipe to its end and returns that copy. A tiny budget such as 0.01 ms
  // makes the routine spread its work over many frames, while the default lets it do far more in
  // one.
  TerrainGenerator* Run(const TerrainGenerator* recipe, int seed, float budgetMs = 10000) {
    TerrainGenerator* g = Instantiate(recipe);
    g->fTimeBudgetPerFrameMs = budgetMs;
    // The reference turns false if the generator is destroyed while stepping, so the loop ends
    // instead of reading a dead object.
    Ref<TerrainGenerator> ref = g;
    g->StartRoutine(g->TerrainGeneration(seed));
    int n = 0;
    // The cap turns a routine that hangs into a failed expectation rather than an endless test.
    while (ref && !ref->bTerrainGenerationDone && n < 200000) {
      Step();
      ++n;
    }
    EXPECT_TRUE(ref && ref->bTerrainGenerationDone) << "generation never finished";
    Step();  // deferred destructions
    return ref.get();
  }

  // Returns a separate list, so a caller may destroy the objects while looping over it. Without a
  // terrain parent the list is empty.
  static std::vector<Transform*> Placed(TerrainGenerator* g) {
    return g->transTerrainParent ? g->transTerrainParent->children() : std::vector<Transform*>{};
  }

  SaveLoadManager* slm = nullptr;
  GameObject* rock = nullptr;
};

TEST_F(AssetPlacementTest, DrawsScaleWithinRangesTemplatesFromTheListAndSnapsSteppedRotation) {
  struct Case {
    float defaultY, stepped, wantY;
  };
  // Stepped rotation rounds to the nearest multiple, and halves go to the even one: 135 / 90 = 1.5
  // gives 2 steps or 180, 225 / 90 = 2.5 also gives 2, and 45 / 90 = 0.5 gives 0. 31 with step 10
  // becomes 30. A step of 0 turns snapping off, so 100 stays.
  for (const Case& c : {Case{135, 90, 180}, Case{225, 90, 180}, Case{45, 90, 0}, Case{100, 0, 100}, Case{31, 10, 30}}) {
    AssetData d;
    d.fRotationDefaultY = c.defaultY;
    // Without a spread the drawn angle equals the default, so the result can be compared with one
    // exact value.
    d.fRotationSpreadY = 0;
    d.fSteppedYRotation = c.stepped;
    d.goList = std::make_shared<GoList>();
    GameObject* other = MakeAssetTemplate("Other");
    d.goList->liGo = {rock, other};
    d.fScaleMinX = 1, d.fScaleMaxX = 2, d.fScaleMinY = 3, d.fScaleMaxY = 3, d.fScaleMinZ = 0.5f, d.fScaleMaxZ = 1;
    d.fTotalScaleMultiplyerMin = 2, d.fTotalScaleMultiplyerMax = 4;
    int fromList[2] = {0, 0};
    // Many draws are needed because the template and the scales are random: both templates must
    // turn up at least once, and the scale ranges are checked on each draw.
    for (int i = 0; i < 64; ++i) {
      const AssetDataRandomized r = d.GetAssetDataRandomized();
      EXPECT_FLOAT_EQ(r.v3Rotation.y, c.wantY) << c.defaultY << " step " << c.stepped;
      const float f = r.v3Scale.y / 3;  // the shared factor, since y has a fixed scale
      EXPECT_GE(f, 2 - 1e-4f);
      EXPECT_LE(f, 4 + 1e-4f);
      // The drawn x lies between 2 * 1 and 4 * 2. Dividing by the factor recovered from y leaves
      // its own range of 1 to 2, which also proves that the axes share one factor.
      EXPECT_GE(r.v3Scale.x / f, 1 - 1e-4f);
      EXPECT_LE(r.v3Scale.x / f, 2 + 1e-4f);
      EXPECT_GE(r.v3Scale.z / f, 0.5f - 1e-4f);
      EXPECT_LE(r.v3Scale.z / f, 1 + 1e-4f);
      ++fromList[r.goAsset.get() == rock ? 0 : 1];
    }
    EXPECT_GT(fromList[0], 0);
    EXPECT_GT(fromList[1], 0);
  }
}

TEST_F(AssetPlacementTest, HeatMapWeighsDarkPixelsAndCountsRowsFromTheBottom) {
  PositionHeatmap map;
  // Bottom row: black, white, mid-grey; top row: white, white, black.
  map.t2DHeatmap = GreyMap(3, 2, {0, 255, 128, 255, 255, 0});
  // The pixel and weight lists are built from the texture here, so this call has to follow a
  // change of map and come before a draw.
  map.UpdatePixelData();
  ASSERT_EQ(map.liPixelData.size(), 6u);
  EXPECT_EQ(map.liPixelData[0].iXPos, 0);
  EXPECT_EQ(map.liPixelData[0].iYPos, 0);
  EXPECT_FLOAT_EQ(map.liPixelData[0].fValue, 1.0f);
  // Pixels are stored row by row from the bottom: index 5 in a map 3 wide is x = 2, y = 1, because
  // 1 * 3 + 2 = 5.
  EXPECT_EQ(map.liPixelData[5].iXPos, 2);
  EXPECT_EQ(map.liPixelData[5].iYPos, 1);
  std::vector<int> weight(6, 0);
  // A pixel's index appears in the list once per unit of weight, so an even draw from the list
  // favours dark pixels.
  for (int i : map.liWeightedPixelIndices) ++weight[i];
  // Black weighs 10 and white 0. Grey 128 has a darkness of 1 - 128 / 255 = 0.498, or 4.98 on the
  // scale of ten, and counts as 5, so the weight is rounded and not cut off.
  EXPECT_EQ(weight, (std::vector<int>{10, 0, 5, 0, 0, 10}));

  // Only the dark pixels are ever drawn: every point lies in a dark pixel's cell.
  for (int i = 0; i < 200; ++i) {
    const Vector2 p = map.GetRandomPosition();
    // Undoes the mapping from pixel to the range -1 to 1. A pixel's coordinate is the middle of
    // its cell, hence the added half before the floor: p.x = 1/3 gives 2/3 * 3 = 2, so pixel 2,
    // and p.x = -1 gives pixel 0.
    const int x = static_cast<int>(std::floor((p.x / 2 + 0.5f) * 3 + 0.5f));
    const int y = static_cast<int>(std::floor((p.y / 2 + 0.5f) * 2 + 0.5f));
    const int idx = y * 3 + x;
    ASSERT_TRUE(idx == 0 || idx == 2 || idx == 5) << p.x << ", " << p.y;
  }
}

TEST_F(AssetPlacementTest, ABarrenHeatMapGivesUpNamingTheFile) {
  PositionHeatmap map;
  map.t2DHeatmap = FlatMap(4, 4, 255);  // no weight: the fallback pixel sits outside the circle
  map.UpdatePixelData();
  LogCapture log;
  // The failure comes back as an empty optional, so a caller can tell it from a real position such
  // as (0, 0).
  EXPECT_FALSE(map.v2GetRandomPositionInRange().has_value());
  EXPECT_TRUE(log.Contains("test_map.png"));
  // The same object works again once its data is rebuilt. A black map has pixels inside the
  // circle; pixel (2, 2) of a 4 by 4 map sits at (0, 0).
  map.t2DHeatmap = FlatMap(4, 4, 0);
  map.UpdatePixelData();
  EXPECT_TRUE(map.v2GetRandomPositionInRange().has_value());
}

TEST_F(AssetPlacementTest, BarrenHeatMapsEndEveryOperationAndSkipTheAsset) {
  Slab(Vector3(0, -0.5f, 0), Vector3(40, 1, 40), kGround);
  TerrainGenerator* recipe = NewRecipe();
  auto* drop = AddOp<TO_DropAssets>(recipe);
  UseRock(drop->assetDataDynamicContainer, rock);
  drop->iMinAmount = drop->iMaxAmount = 5;
  drop->lmPlacementSurface = LayerMask::Layer(kGround);
  // The ground is open and the rock is valid, so the white map is the one thing that can stop this
  // operation.
  drop->positionHeatmap.t2DHeatmap = FlatMap(8, 8, 255);
  auto* search = AddOp<TO_NarrowWideAssetDrop>(recipe);
  UseRock(search->assetDataDynamicContainer, rock);
  search->iAmount = 3;
  search->eFindMode = TO_NarrowWideAssetDrop::EFindMode::FindWide;
  search->lmPlacementSurface = search->lmHeightRaycasts = LayerMask::Layer(kGround);
  search->positionHeatmap.t2DHeatmap = FlatMap(8, 8, 255);
  LogCapture log;
  // The tiny budget also checks that giving up works when the routine has to wait between frames.
  TerrainGenerator* g = Run(recipe, 3, 0.01f);
  EXPECT_TRUE(Placed(g).empty());
  // Five drops and three searches were requested, yet two errors are expected: an operation stops
  // at its first barren draw.
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one error per operation, not one per attempt";
  EXPECT_TRUE(log.Contains("test_map.png"));
}

TEST_F(AssetPlacementTest, UniformAndHeatMapPositionsStayOnTheIsland) {
  struct Case {
    const char* name;
    bool heatmap;
    TO_BasicPlacement::BoundsBehaviour bounds;
  };
  for (const Case& c : {Case{"uniform, pushback", false, TO_BasicPlacement::BoundsBehaviour::Pushback},
                        Case{"heat map, pushback", true, TO_BasicPlacement::BoundsBehaviour::Pushback},
                        Case{"heat map, destroy", true, TO_BasicPlacement::BoundsBehaviour::Destroy}}) {
    SCOPED_TRACE(c.name);
    TerrainGenerator* recipe = NewRecipe(10);
    // The offset would expose code that measures the radius from the world origin.
    recipe->transform()->SetPosition(Vector3(5, 0, -3));  // the centre is the container, not the origin
    auto* op = AddOp<TO_BasicPlacement>(recipe);
    UseRock(op->assetData, rock);
    op->iObjectMinCount = op->iObjectMaxCount = 60;
    op->bUsingPositionHeatmap = c.heatmap;
    op->positionHeatmap.t2DHeatmap = FlatMap(16, 16, 0);  // the whole square, corners included
    op->eBoundsBehaviour = c.bounds;
    // Ids pile up in the save from run to run, so it is emptied before each case; otherwise the
    // later count would include the previous case's objects.
    slm->saveGameCurrent = SaveGame();
    TerrainGenerator* g = Run(recipe, 11);
    const std::vector<Transform*> placed = Placed(g);
    if (c.bounds == TO_BasicPlacement::BoundsBehaviour::Destroy) {
      // A circle covers about 79 percent of the square around it, so with an even spread roughly
      // 47 of 60 centres would fall inside, and fewer whole meshes. The lower bound is kept loose
      // because the draw is random.
      EXPECT_GT(placed.size(), 5u);
      EXPECT_LT(placed.size(), 60u) << "a square map reaches past the radius";
    } else {
      EXPECT_EQ(placed.size(), 60u);
    }
    EXPECT_EQ(slm->saveGameCurrent.liIPlaceableIds.size(), placed.size());
    const Vector3 centre = g->transTerrainParent->position();
    float farthest = 0;
    // Bounds are tested at the mesh corners in world space, because a rock whose pivot lies inside
    // the radius may still reach past it.
    for (Transform* t : placed)
      for (const Vector3& v : t->gameObject()->GetComponent<MeshFilter>()->sharedMesh()->vertices()) {
        Vector3 d = t->TransformPoint(v) - centre;
        d.y = 0;
        farthest = std::max(farthest, Magnitude(d));
      }
    EXPECT_LE(farthest, 10.0f + 1e-3f);
    // Guards against a pushback that meets the limit by crowding everything near the middle.
    EXPECT_GT(farthest, 8.0f) << "the placement reaches out to the edge";
  }
}

TEST_F(AssetPlacementTest, ASpawnMarkerOfThePlacedAssetBecomesTheNextReferenceSpot) {
  GameObject* marker = GameObject::CreateDetached("Marker");
  // The marker is added to the template, so the placed copy carries it too.
  marker->transform()->SetParent(rock->transform(), false);
  marker->transform()->SetLocalPosition(Vector3(0, 0, 2));
  marker->transform()->SetLocalScale(Vector3(3, 3, 3));
  marker->AddComponent<SpawnPositionOverride>();
  TerrainGenerator* recipe = NewRecipe(10);
  auto* op = AddOp<TO_BasicPlacement>(recipe);
  UseRock(op->assetData, rock);
  // With no turn, the marker's offset of (0, 0, 2) stays along world z and can be added directly
  // to the placed position below.
  op->assetData.assetData.fRotationSpreadY = 0;
  op->bUseAbsoluteDistance = true;
  // In absolute mode this is 4 world units, not a share of the radius of 10. Equal limits leave
  // just the direction to chance.
  op->fDistanceToCenterMin = op->fDistanceToCenterMax = 4;
  op->eBoundsBehaviour = TO_BasicPlacement::BoundsBehaviour::Ignore;
  TerrainGenerator* g = Run(recipe, 6);
  ASSERT_EQ(Placed(g).size(), 1u);
  const Transform* placed = Placed(g)[0];
  // The operation moves its own transform onto the marker, so it has to be looked up in the copy
  // that ran.
  const Transform* self = g->GetComponentInChildren<TO_BasicPlacement>()->transform();
  EXPECT_NEAR(Magnitude(self->position() - (placed->position() + Vector3(0, 0, 2))), 0, 1e-4f);
  EXPECT_EQ(self->localScale(), Vector3(3, 3, 3));
  Vector3 d = placed->position();
  d.y = 0;
  EXPECT_NEAR(Magnitude(d), 4, 1e-4f);
}

/// Steps of ground with pillars on the structure layer; rocks slide over them.
class DropTerrain : public AssetPlacementTest {
 protected:
  void SetUp() override {
    AssetPlacementTest::SetUp();
    Slab(Vector3(0, -0.5f, 0), Vector3(20, 1, 20), kGround);     // top at 0
    // Covers x and z from 2 to 8, so drops land at two heights and slides can meet a step.
    Slab(Vector3(5, 0.5f, 5), Vector3(6, 1, 6), kGround);       // a plateau, top at 1
    // The pillars stand at x = -6, -3.5, -1, 1.5, 4 and 6.5, with z cycling through -3, 0 and 3,
    // and reach from 0 to 2. The last one, at (6.5, 3), rises through the plateau and shows 1 unit
    // above it.
    for (int i = 0; i < 6; ++i)
      Slab(Vector3(-6.0f + 2.5f * i, 1, -3.0f + (i % 3) * 3.0f), Vector3(0.8f, 2, 0.8f), kStructure);
  }

  static float GroundBelow(const Vector3& p) {
    RaycastHit hit;
    // Starting high up with the ground mask alone finds the top surface below the point, whatever
    // rocks or pillars stand there.
    EXPECT_TRUE(Physics::Raycast(p + Vector3(0, 50, 0), vec3::down, hit, Physics::kInfinity, LayerMask::Layer(kGround)));
    return hit.point.y;
  }
};

TEST_F(DropTerrain, DroppedAssetsRestOnTheSurfaceAndNeverInsideForbiddenLayers) {
  for (bool heatmap : {false, true}) {
    SCOPED_TRACE(heatmap ? "heat map" : "uniform");
    TerrainGenerator* recipe = NewRecipe(9);
    auto* drop = AddOp<TO_DropAssets>(recipe);
    UseRock(drop->assetDataDynamicContainer, rock);
    drop->iMinAmount = drop->iMaxAmount = 40;
    drop->lmPlacementSurface = LayerMask::Layer(kGround);
    drop->lmForbiddenOverlaps = LayerMask::Layer(kStructure);
    drop->bUseHeatmap = heatmap;
    drop->positionHeatmap.t2DHeatmap = FlatMap(8, 8, 0);
    drop->iMaxIterations = 30;
    drop->fIterationStepSize = 0.2f;
    TerrainGenerator* g = Run(recipe, 21);
    const std::vector<Transform*> placed = Placed(g);
    // Fewer than the 40 requested is accepted, since drops that find no room are given up; half is
    // enough to make the checks below meaningful.
    ASSERT_GE(placed.size(), 20u);
    EXPECT_EQ(static_cast<int>(placed.size()), g->GetComponentInChildren<TO_DropAssets>()->iPlacedLastRun);
    for (Transform* t : placed) {
      EXPECT_NEAR(t->position().y, GroundBelow(t->position()), 1e-3f) << "rests on the surface";
      for (GroundedChecker* probe : t->gameObject()->GetComponentsInChildren<GroundedChecker>())
        EXPECT_TRUE(probe->BCheckGrounded(LayerMask::Layer(kGround)));
      BoxCollider* box = t->gameObject()->GetComponent<BoxCollider>();
      Vector3 pos, size;
      Quaternion rot;
      TransformTools::BoxColliderToWorldSpace(box, pos, size, rot);
      int inside = 0;
      // The query takes half extents, while the helper returns the full size. The rock's own
      // collider is on the same layer and turns up in the result, so it is left out of the count.
      for (const Ref<Collider>& other : Physics::OverlapBox(pos, size * 0.5f, rot, LayerMask::Layer(kStructure)))
        if (other.get() != box) ++inside;
      EXPECT_EQ(inside, 0) << "overlaps a pillar or another rock at " << pos.x << ", " << pos.z;
      Vector3 d = t->position() - g->transTerrainParent->position();
      d.y = 0;
      // A rock can be dropped up to 9 from the centre and then slide 30 steps of 0.2, so 15 is the
      // farthest it can get.
      EXPECT_LE(Magnitude(d), 9.0f + 30 * 0.2f + 1e-3f);
    }
    // Rocks left from the uniform pass would be forbidden overlaps for the heat map pass.
    for (Transform* t : placed) DestroyImmediate(t->gameObject());
  }
}

TEST_F(AssetPlacementTest, TheSlideRunsItsStepsOnOpenGroundAndReturnsWhenTheFirstStepFails) {
  struct Case {
    const char* name;
    float groundSize, step;
    int iterations;
    float wantDistance;
  };
  // On open ground the slide takes all its steps: 100 * 0.1 = 10 and 8 * 0.25 = 2. The last slab
  // reaches 0.15 from the centre, so a first step of 1 leaves it and the rock goes back to where
  // it was dropped.
  for (const Case& c : {Case{"open ground", 60, 0.1f, 100, 10}, Case{"open, short", 60, 0.25f, 8, 2},
                        Case{"first step off the edge", 0.3f, 1.0f, 100, 0}}) {
    SCOPED_TRACE(c.name);
    GameObject* ground = Slab(Vector3(0, -0.5f, 0), Vector3(c.groundSize, 1, c.groundSize), kGround);
    TerrainGenerator* recipe = NewRecipe(10);
    auto* drop = AddOp<TO_DropAssets>(recipe);
    UseRock(drop->assetDataDynamicContainer, rock);
    drop->lmPlacementSurface = LayerMask::Layer(kGround);
    drop->lmForbiddenOverlaps = LayerMask::Layer(kStructure);
    drop->bUseHeatmap = false;
    drop->fRelativeDistanceMin = drop->fRelativeDistanceMax = 0;  // dropped on the centre
    drop->iMaxIterations = c.iterations;
    drop->fIterationStepSize = c.step;
    TerrainGenerator* g = Run(recipe, 4);
    ASSERT_EQ(Placed(g).size(), 1u);
    Vector3 d = Placed(g)[0]->position();
    EXPECT_NEAR(d.y, 0, 1e-4f);
    d.y = 0;
    // The distance equals steps times step size only if the slide keeps to a straight line, so
    // this checks the direction as well.
    EXPECT_NEAR(Magnitude(d), c.wantDistance, 1e-3f);
    // Both go before the next case, whose smaller ground would otherwise lie inside the old one.
    DestroyImmediate(g->gameObject());
    DestroyImmediate(ground);
  }
}

TEST_F(AssetPlacementTest, DropsGiveUpAfterTheFailsafeWhereThereIsNoRoom) {
  Slab(Vector3(0, -0.5f, 0), Vector3(30, 1, 30), kGround);
  // This slab fills heights 0 to 0.4, so it cuts into the box of a rock resting on the ground
  // wherever the rock is dropped.
  Slab(Vector3(0, 0.2f, 0), Vector3(30, 0.4f, 30), kStructure);  // a forbidden layer over all the ground
  TerrainGenerator* recipe = NewRecipe(10);
  auto* drop = AddOp<TO_DropAssets>(recipe);
  UseRock(drop->assetDataDynamicContainer, rock);
  drop->iMinAmount = drop->iMaxAmount = 3;
  drop->iFailsafeIterations = 50;
  drop->lmPlacementSurface = LayerMask::Layer(kGround);
  drop->lmForbiddenOverlaps = LayerMask::Layer(kStructure);
  drop->positionHeatmap.t2DHeatmap = FlatMap(8, 8, 0);
  TerrainGenerator* g = Run(recipe, 2, 0.01f);
  EXPECT_TRUE(Placed(g).empty());
  const TO_DropAssets* ran = g->GetComponentInChildren<TO_DropAssets>();
  EXPECT_EQ(ran->iPlacedLastRun, 0);
  // The limit is passed, not met: 50 failures still allow another attempt, and the 51st ends the
  // operation.
  EXPECT_EQ(ran->iFailuresLastRun, 51) << "stops once the failures exceed the failsafe";
}

TEST_F(AssetPlacementTest, DropsAreReproducibleWhateverTheBudget) {
  Slab(Vector3(0, -0.5f, 0), Vector3(30, 1, 30), kGround);
  TerrainGenerator* recipe = NewRecipe(10);
  auto* drop = AddOp<TO_DropAssets>(recipe);
  UseRock(drop->assetDataDynamicContainer, rock);
  // With a range, the number of drops is drawn from the seed too and has to repeat along with the
  // positions.
  drop->iMinAmount = 5, drop->iMaxAmount = 12;
  drop->lmPlacementSurface = LayerMask::Layer(kGround);
  drop->lmForbiddenOverlaps = LayerMask::Layer(kStructure);
  drop->positionHeatmap.t2DHeatmap = GreyMap(2, 2, {0, 128, 200, 0});
  auto positions = [&](float budget, int seed) {
    TerrainGenerator* g = Run(recipe, seed, budget);
    std::vector<Vector3> out;
    for (Transform* t : Placed(g)) out.push_back(t->position());
    // Rocks from one run would block the next, so a run's copy is destroyed once its positions are
    // taken.
    DestroyImmediate(g->gameObject());
    return out;
  };
  const std::vector<Vector3> a = positions(10000, 8);
  ASSERT_FALSE(a.empty());
  // Exact equality holds only if the draws come in the same order however the work is split over
  // frames.
  EXPECT_EQ(positions(0.01f, 8), a);
  EXPECT_NE(positions(10000, 9), a);
}

/// Ground for the search: a low plate with a raised block on one side (a ledge along x = 0).
class SearchTerrain : public AssetPlacementTest {
 protected:
  // Sets up a search that differs between tests just in its mode and amount. The map is black
  // throughout, so the search result depends on the terrain and not on the map.
  TO_NarrowWideAssetDrop* AddSearch(TerrainGenerator* recipe, TO_NarrowWideAssetDrop::EFindMode mode, int amount) {
    auto* s = AddOp<TO_NarrowWideAssetDrop>(recipe);
    UseRock(s->assetDataDynamicContainer, rock);
    s->iAmount = amount;
    s->eFindMode = mode;
    s->iIterations = 60;
    s->lmPlacementSurface = s->lmHeightRaycasts = LayerMask::Layer(kGround);
    s->lmForbiddenOverlaps = LayerMask::Layer(kStructure);
    s->lmPlacementSurfaceRayBreakers = LayerMask::Layer(kStructure);
    s->positionHeatmap.t2DHeatmap = FlatMap(16, 16, 0);
    return s;
  }
};

TEST_F(SearchTerrain, NarrowFindsTheLedgeAndWideFindsLevelGround) {
  Slab(Vector3(0, -0.5f, 0), Vector3(40, 1, 40), kGround);
  Slab(Vector3(10, 0.5f, 0), Vector3(20, 1, 40), kGround);  // x >= 0 is raised by 1
  for (auto mode : {TO_NarrowWideAssetDrop::EFindMode::FindNarrow, TO_NarrowWideAssetDrop::EFindMode::FindWide}) {
    const bool narrow = mode == TO_NarrowWideAssetDrop::EFindMode::FindNarrow;
    SCOPED_TRACE(narrow ? "narrow" : "wide");
    TerrainGenerator* recipe = NewRecipe(10);
    AddSearch(recipe, mode, 4);
    TerrainGenerator* g = Run(recipe, 5);
    ASSERT_EQ(Placed(g).size(), 4u);
    for (Transform* t : Placed(g)) {
      const float x = t->position().x;
      if (narrow) {
        // The ledge runs along x = 0, so |x| is the distance from it; the wide mode is held to the
        // opposite side of the same limit.
        EXPECT_LT(std::fabs(x), 1.0f) << "within a probe's reach of the ledge";
      } else {
        EXPECT_GT(std::fabs(x), 1.0f) << "clear of the ledge";
      }
      // The expected height follows from the side: 1 on the raised half and 0 on the low one.
      EXPECT_NEAR(t->position().y, x >= 0 ? 1.0f : 0.0f, 1e-3f);
    }
    DestroyImmediate(g->gameObject());
  }
}

TEST_F(SearchTerrain, StopsWhereThereIsNoRoom) {
  struct Case {
    const char* name;
    TO_NarrowWideAssetDrop::EFindMode mode;
    bool blocked;
  };
  // Level ground has no height difference for the narrow mode to find, and the roof takes the
  // surface away from the wide mode.
  for (const Case& c : {Case{"narrow on level ground", TO_NarrowWideAssetDrop::EFindMode::FindNarrow, false},
                        Case{"wide under a roof", TO_NarrowWideAssetDrop::EFindMode::FindWide, true}}) {
    SCOPED_TRACE(c.name);
    GameObject* ground = Slab(Vector3(0, -0.5f, 0), Vector3(40, 1, 40), kGround);
    // The underside is at 4.75, far above a rock on the ground. The roof thus works through the
    // ray breaker mask, not through the overlap mask.
    GameObject* roof = c.blocked ? Slab(Vector3(0, 5, 0), Vector3(40, 0.5f, 40), kStructure) : nullptr;
    TerrainGenerator* recipe = NewRecipe(10);
    AddSearch(recipe, c.mode, 3);
    TerrainGenerator* g = Run(recipe, 5);
    EXPECT_TRUE(Placed(g).empty()) << "the kept-nothing objects are destroyed";
    EXPECT_EQ(g->GetComponentInChildren<TO_NarrowWideAssetDrop>()->iPlacedLastRun, 0);
    // Candidates that were tried and dropped must not leave ids in the save, or a rebuild would
    // bring them back.
    EXPECT_TRUE(slm->saveGameCurrent.liIPlaceableIds.empty());
    DestroyImmediate(g->gameObject());
    DestroyImmediate(ground);
    if (roof) DestroyImmediate(roof);
  }
}

TEST_F(AssetPlacementTest, FoldersDissolveIntoTheirParentKeepingPlacement) {
  GameObject* tmpl = GameObject::CreateDetached("Grove");
  GameObject* folder = GameObject::CreateDetached("Folder");
  folder->transform()->SetParent(tmpl->transform(), false);
  folder->transform()->SetLocalPosition(Vector3(2, 0, 0));
  folder->transform()->SetLocalScale(Vector3(2, 2, 2));
  folder->AddComponent<AssetFolder>();
  GameObject* inner = GameObject::CreateDetached("Inner");
  inner->transform()->SetParent(folder->transform(), false);
  inner->transform()->SetLocalPosition(Vector3(0, 0, 1));
  inner->AddComponent<AssetFolder>();
  for (const char* n : {"TreeA", "TreeB"}) {
    GameObject* c = GameObject::CreateDetached(n);
    c->transform()->SetParent(inner->transform(), false);
    c->transform()->SetLocalPosition(Vector3(1, 0, 0));
  }
  GameObject* copy = Instantiate(tmpl, Vector3(0, 0, 5), IdentityRotation());
  // The expected spot is taken before unpacking. TreeA sits at x = 2 + 2 * 1 = 4 and z = 5 + 2 * 1
  // = 7, since the folder's scale of 2 also stretches the offsets below it.
  const Vector3 want = copy->transform()->Find("Folder/Inner/TreeA")->position();
  // The two folders of the detached template are not registered; the two of the copy are.
  ASSERT_EQ(AssetFolder::liAssetFolderAll.size(), 2u);
  AssetFolder::UnpackAll();
  // Lets deferred destructions finish before the list and the children are counted.
  Step();
  EXPECT_TRUE(AssetFolder::liAssetFolderAll.empty());
  ASSERT_EQ(copy->transform()->childCount(), 2);
  Transform* a = copy->transform()->Find("TreeA");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(Magnitude(a->position() - want), 0, 1e-4f);
  // The top object has scale 1, so the dissolved folder's scale of 2 must have passed into the
  // tree.
  EXPECT_NEAR(a->lossyScale().x, 2, 1e-4f);
}

TEST_F(AssetPlacementTest, CollidersInWorldSpace) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition(Vector3(1, 2, 3));
  parent->transform()->SetRotation(Euler(0, 90, 0));
  parent->transform()->SetLocalScale(Vector3(2, 3, 4));
  GameObject* child = GameObject::Create("Child", parent->transform());
  BoxCollider* bc = child->AddComponent<BoxCollider>();
  bc->SetCenter(Vector3(0, 0, 1));
  bc->SetSize(Vector3(1, 2, 3));
  SphereCollider* sc = child->AddComponent<SphereCollider>();
  sc->SetCenter(Vector3(0, 0, 1));
  sc->SetRadius(0.5f);
  Vector3 pos, size;
  Quaternion rot;
  TransformTools::BoxColliderToWorldSpace(bc, pos, size, rot);
  // (0, 0, 1) scaled by 4 along z is (0, 0, 4); turned 90 degrees about y it is (4, 0, 0).
  EXPECT_NEAR(Magnitude(pos - Vector3(5, 2, 3)), 0, 1e-4f);
  // The size is given along the box's own axes, (1 * 2, 2 * 3, 3 * 4), and the turn is returned
  // separately in `rot`.
  EXPECT_NEAR(Magnitude(size - Vector3(2, 6, 12)), 0, 1e-4f);
  EXPECT_NEAR(Angle(rot, Euler(0, 90, 0)), 0, 1e-2f);
  float r = 0;
  TransformTools::SphereColliderToWorldSpace(sc, pos, r);
  EXPECT_NEAR(Magnitude(pos - Vector3(5, 2, 3)), 0, 1e-4f);
  // 0.5 becomes 1.5, a factor of 3: with scales 2, 3 and 4 the largest one is not what sets the
  // radius.
  EXPECT_FLOAT_EQ(r, 1.5f);
}

}  // namespace
}  // namespace pel::test
