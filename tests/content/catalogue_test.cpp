// The authored building catalogue: templates, ids, score tables, packs and their texts load and fit together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "buildings/building.h"
#include "buildings/structure_id.h"
#include "buildings/structure_id_translator.h"
#include "buildings/structure_name.h"
#include "game/bb_pack.h"
#include "game/buildorder_brain_b.h"
#include "islands/terrain_generator.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/i18n/localization.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// The root comes from a build-time definition, not from the directory the tests are started in.
const std::string kContent = std::string(PELVORIN_SOURCE_DIR) + "/content";
const char* const kLanguages[] = {"en", "de", "zh"};
// The order matters: the tests below use 0 for water, 1 for wall and 2 for the statue, and the
// dealer's index for each special pack follows the same order.
const char* const kSpecialPacks[] = {"packs/water_plateau", "packs/wall_plateau", "packs/ancient_statue"};

/// Content paths ("prefabs/buildings/house") of the .json files in a content folder.
std::vector<std::string> ContentPaths(const std::string& folder) {
  // Only the folder itself is read, not its subfolders, and a missing folder throws. The extension
  // is cut off because the database takes paths without it.
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(fs::path(kContent) / folder))
    if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().stem().string());
  // Directory order is unspecified, so sorting keeps the order of checks and failure messages the
  // same on each machine.
  std::sort(out.begin(), out.end());
  return out;
}

// The fixture loads the real authored content, so a failure here usually points at a .json file
// and not at the code.
class CatalogueTest : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    Fresh();
  }
  void TearDown() override {
    // The templates belong to the database, so they are released while the world still exists.
    db.reset();
    World::TearDown();
  }
  /// A clean world with the catalogue loaded anew (the templates go with the database).
  void Fresh() {
    // Everything that refers to the old world is let go before the engine is reset, and only then
    // is the content loaded again. Template pointers and packs from before this call must not be
    // used afterwards.
    db.reset();
    translator.reset();
    Engine::Reset();
    ASSERT_TRUE(LoadLayerNames(kContent));
    ASSERT_TRUE(Localization::Load(kContent));
    db = std::make_unique<AssetDatabase>(kContent);
    auto t = db->Load<StructureIDTranslator>("structures/translator");
    ASSERT_TRUE(t) << t.error();
    translator = *t;
    // The static lookups by id and by object take no translator argument, so one has to be active
    // before any test calls them.
    translator->Activate();
  }

  // ASSERT macros cannot be used in a function that returns a value, so a failed load is recorded
  // and null is returned. Callers that go on to use the pointer check it themselves.
  GameObject* Template(const std::string& path) {
    auto r = db->LoadTemplate(path);
    EXPECT_TRUE(r) << r.error();
    return r ? r.value() : nullptr;
  }
  // As with templates, a failed load is recorded as a test failure and gives an empty pointer.
  std::shared_ptr<BBPack> Pack(const std::string& path) {
    auto r = db->Load<BBPack>(path);
    EXPECT_TRUE(r) << r.error();
    return r ? r.value() : nullptr;
  }
  static void ExpectTerm(const std::string& term) {
    EXPECT_FALSE(term.empty());
    for (const char* language : kLanguages) {
      // The text is declared inside the loop so that one language's text cannot stand in for
      // another's.
      std::string text;
      EXPECT_TRUE(Localization::TryGet(term, language, text)) << term << " missing in " << language;
      EXPECT_FALSE(text.empty()) << term << " empty in " << language;
    }
  }

  std::unique_ptr<AssetDatabase> db;
  std::shared_ptr<StructureIDTranslator> translator;
};

TEST_F(CatalogueTest, TheTranslatorNamesEveryKindOnceWithItsOwnId) {
  // The two lists are parallel: entry i of one belongs to entry i of the other. Unequal lengths
  // would make the loop below read past the end.
  ASSERT_EQ(translator->liGoStructures.size(), translator->liIStructureIDs.size());
  std::set<int> ids;
  for (size_t i = 0; i < translator->liGoStructures.size(); ++i) {
    const int id = translator->liIStructureIDs[i];
    // insert reports false in second when the id is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(ids.insert(id).second) << "id " << id << " listed twice";
    const GameObject* go = translator->liGoStructures[i].get();
    ASSERT_NE(go, nullptr) << "entry " << i;
    // The id is stored twice, in the table and on the object itself, and both places must agree.
    EXPECT_EQ(StructureIDTranslator::IGetIDFromGameObject(go), id) << go->name;
    // Buildings take 1..99, natural structures 100..199.
    if (go->GetComponent<Building>())
      EXPECT_TRUE(id >= 1 && id <= 99) << go->name << " " << id;
    else
      EXPECT_TRUE(id >= 100 && id <= 199 && go->GetComponent<StructureName>()) << go->name << " " << id;
  }
  // Every building file is a kind of its own in the table.
  for (const std::string& path : ContentPaths("prefabs/buildings")) {
    GameObject* go = Template(path);
    ASSERT_NE(go, nullptr);
    // The path goes from template to id and back to a template, and must end at the same object. A
    // building file copied with its old id would lead back to the other building and fail.
    EXPECT_EQ(StructureIDTranslator::GoGetGameObjectFromID(StructureIDTranslator::IGetIDFromGameObject(go)), go) << path;
  }
  // A natural variation shares its kind's id and name with the template the translator gives back.
  for (const std::string& path : ContentPaths("prefabs/nature")) {
    GameObject* go = Template(path);
    ASSERT_NE(go, nullptr);
    // Several nature files may share one id. The lookup leads from any of them to the single
    // template that stands for the kind.
    const GameObject* kind = StructureIDTranslator::GoGetOriginalPrefabFromGameObject(go);
    ASSERT_NE(kind, nullptr) << path << " has no kind in the translator";
    ASSERT_NE(go->GetComponent<StructureName>(), nullptr) << path;
    EXPECT_EQ(go->GetComponent<StructureName>()->strStructureName, kind->GetComponent<StructureName>()->strStructureName)
        << path;
    // The id ranges above are told apart by this component, so a natural structure must not carry
    // it.
    EXPECT_EQ(go->GetComponent<Building>(), nullptr) << path;
  }
}

TEST_F(CatalogueTest, ScoreTablesNameKnownDistinctKindsAndEveryNameIsTranslated) {
  for (const std::string& path : ContentPaths("prefabs/buildings")) {
    SCOPED_TRACE(path);
    GameObject* go = Template(path);
    ASSERT_NE(go, nullptr);
    const Building* b = go->GetComponent<Building>();
    ASSERT_NE(b, nullptr);
    ExpectTerm(b->strBuildingName.term);
    for (const LocalizedString* tooltip : {&b->strLocalizedBaseValueTemplate, &b->strLocalizedTooltipTemplatePositive,
                                           &b->strLocalizedTooltipTemplateNegative})
      ExpectTerm(tooltip->term);
    // The set starts empty for each building, because a neighbour may appear in many tables but
    // only once in each.
    std::set<int> seen;
    for (const BuildingInteraction& row : b->liBuildingInteraction) {
      const GameObject* neighbour = row.goBuilding.get();
      ASSERT_NE(neighbour, nullptr);
      const int id = StructureIDTranslator::IGetIDFromGameObject(neighbour);
      // A row must name the kind's own template. A nature variation would have a valid id, but the
      // lookup would return a different object.
      EXPECT_EQ(StructureIDTranslator::GoGetGameObjectFromID(id), neighbour) << neighbour->name << " not in the translator";
      EXPECT_TRUE(seen.insert(id).second) << neighbour->name << " listed twice";
      EXPECT_NE(row.iScore, 0) << neighbour->name << " row counts nothing";
      if (const Building* nb = neighbour->GetComponent<Building>()) ExpectTerm(nb->strBuildingName.term);
      if (const StructureName* sn = neighbour->GetComponent<StructureName>()) ExpectTerm(sn->strStructureName.term);
    }
    // A kind held back for another must name a dealt kind and a ratio.
    if (const GameObject* relation = b->goRequiredRelation.get()) {
      EXPECT_NE(relation->GetComponent<Building>(), nullptr);
      // An object is its own original only when it is the kind's template, so this rejects
      // anything else.
      EXPECT_EQ(StructureIDTranslator::GoGetOriginalPrefabFromGameObject(relation), relation);
      EXPECT_GT(b->fRequiredRelationAmount, 0.0f);
    }
    // A default-built Building supplies the class's default range, which stands here for a range
    // nobody set. Both directions are tested: a score table with the default range fails, and so
    // does an empty table with a range of its own.
    EXPECT_EQ(b->liBuildingInteraction.empty(), b->fRange == Building().fRange)
        << "a kind counts neighbours in a range exactly when it has a score table";
  }
  for (const std::string& path : ContentPaths("prefabs/nature")) {
    GameObject* go = Template(path);
    ASSERT_NE(go, nullptr);
    ExpectTerm(go->GetComponent<StructureName>()->strStructureName.term);
  }
}

TEST_F(CatalogueTest, PacksDealKnownBuildingsAndDescribeThemInEveryLanguage) {
  const auto packs = ContentPaths("packs");
  ASSERT_FALSE(packs.empty());
  // This set lives across all packs, so it catches a building dealt twice as well as one that is
  // never dealt.
  std::set<const GameObject*> dealt;
  for (const std::string& path : packs) {
    SCOPED_TRACE(path);
    auto pack = Pack(path);
    ASSERT_TRUE(pack);
    ExpectTerm(pack->strPackName.term);
    ExpectTerm(pack->strPackDescriptionTemplate.term);
    for (const char* language : kLanguages) {
      std::string text;
      // The return value is ignored because ExpectTerm has already reported a missing text. The
      // text then stays empty and the search below fails too.
      Localization::TryGet(pack->strPackDescriptionTemplate.term, language, text);
      // The placeholder must survive translation word for word, or the description has no place
      // for the building names.
      EXPECT_NE(text.find("{building_names}"), std::string::npos) << language;
    }
    ASSERT_FALSE(pack->liGoBuildings.empty());
    // Buildings and requirements follow the same rules, so one loop checks both. The braces copy
    // the two lists, which leaves the pack untouched.
    for (const auto& list : {pack->liGoBuildings, pack->liGoRequirements})
      for (const auto& ref : list) {
        ASSERT_NE(ref.get(), nullptr);
        ASSERT_NE(ref->GetComponent<Building>(), nullptr) << ref->name;
        EXPECT_EQ(StructureIDTranslator::GoGetOriginalPrefabFromGameObject(ref.get()), ref.get()) << ref->name;
      }
    for (const auto& ref : pack->liGoBuildings) EXPECT_TRUE(dealt.insert(ref.get()).second) << ref->name << " in two packs";
    // The cast keeps the comparison signed; the list's size is unsigned, and a negative count
    // would otherwise turn into a huge number.
    EXPECT_LE(pack->iRequirementJokers, static_cast<int>(pack->liGoRequirements.size()));
  }
  // Every building kind comes in exactly one pack.
  for (const std::string& path : ContentPaths("prefabs/buildings")) EXPECT_TRUE(dealt.count(Template(path))) << path;
}

/// An island of the given kind that allows every resource.
TerrainGenerator* Island(bool snow) {
  // The dealer is not handed this object in any test, so the island has to exist in the scene
  // before the dealer is reset.
  auto* terrain = GameObject::Create("Island")->AddComponent<TerrainGenerator>();
  terrain->bSnow = snow;
  // Snow islands grow no grass and have no beaches.
  terrain->bAllowGrassUnlocks = terrain->bAllowSandUnlocks = !snow;
  // With these resources allowed on both kinds of island, only the season, grass and sand can keep
  // a pack locked.
  terrain->bAllowRockUnlocks = terrain->bAllowWoodUnlocks = terrain->bAllowGoldUnlocks = true;
  return terrain;
}

TEST_F(CatalogueTest, OrdinaryIslandsOfferEveryOrdinaryPackButNeverASpecialOne) {
  // Paths are kept instead of loaded packs, because Fresh drops the database and each season has
  // to load its own.
  std::vector<std::string> ordinary;
  for (const std::string& path : ContentPaths("packs"))
    if (std::find(std::begin(kSpecialPacks), std::end(kSpecialPacks), path) == std::end(kSpecialPacks)) ordinary.push_back(path);
  for (bool snow : {false, true}) {
    SCOPED_TRACE(snow ? "snow island" : "summer island");
    Fresh();
    Island(snow);
    auto* dealer = GameObject::Create("Dealer")->AddComponent<BuildorderBrainB>();
    for (const std::string& path : ordinary) dealer->liBBPacksAll.push_back(Pack(path));
    // The special packs are wired up although no island flag asks for them. Without them, their
    // absence from the offers would prove nothing.
    dealer->bbPackWaterPlateau = Pack(kSpecialPacks[0]);
    dealer->bbPackWallPlateau = Pack(kSpecialPacks[1]);
    dealer->bbPackAncientStatue = Pack(kSpecialPacks[2]);
    dealer->goWallPlateau = dealer->bbPackWallPlateau->liGoBuildings[0];
    // Reset comes last, once the packs and the wall plateau are set and the island is in the
    // scene.
    dealer->Reset();

    std::set<std::string> unlocked;
    bool first = true;
    // Each round unlocks one pack and the loop stops at the first empty offer. The limit of 40
    // only keeps a dealer that never runs dry from hanging the test.
    for (int round = 0; round < 40; ++round) {
      auto offer = dealer->LiBBPacksGetUnlockable(2);
      if (offer.empty()) break;
      for (const auto& p : offer)
        for (const auto& special : {dealer->bbPackWaterPlateau, dealer->bbPackWallPlateau, dealer->bbPackAncientStatue})
          ASSERT_NE(p.get(), special.get()) << p->strPackName.term << " offered on an ordinary island";
      // The village opens every island.
      if (first) {
        EXPECT_EQ(offer[0]->strPackName.term, "Packs/Village");
      }
      first = false;
      // The name is noted before the unlock. Taking the last pack of the offer moves the dealer on
      // each round, and the set ignores repeats.
      unlocked.insert(offer.back()->strPackName.term);
      dealer->UnlockBBPack(offer.back());
    }
    // Everything the season and the island allow is reached, and only that.
    for (const auto& pack : dealer->liBBPacksAll) {
      // This is true when the pack belongs to the other season: a summer pack on a snow island, or
      // a winter pack on a summer one. Such a pack must stay locked.
      const bool seasonal = pack->eAvailableIn == (snow ? BBPack::EAvailableIn::Summer : BBPack::EAvailableIn::Winter);
      // Snow islands lack only grass and sand, so those are the only two needs that can rule a
      // pack out there.
      const bool resources = !snow || !(pack->bRequiresGrass || pack->bRequiresSand);
      // The equality checks both directions: a pack that should be reachable but was not offered
      // fails, and so does one that should have stayed locked.
      EXPECT_EQ(unlocked.count(pack->strPackName.term) == 1, !seasonal && resources) << pack->strPackName.term;
    }
  }
}

TEST_F(CatalogueTest, SpecialIslandsOfferTheirPackFirst) {
  struct Case {
    // A pointer to member lets one loop body set a different flag for each case.
    bool TerrainGenerator::*flag;
    int special;
  };
  for (const Case& c : {Case{&TerrainGenerator::bWaterHeavy, 0}, Case{&TerrainGenerator::bVertical, 1},
                        Case{&TerrainGenerator::bAncient, 2}}) {
    Fresh();
    TerrainGenerator* terrain = Island(false);
    // The member access binds first, so this sets the flag named by the case on this terrain.
    terrain->*c.flag = true;
    auto* dealer = GameObject::Create("Dealer")->AddComponent<BuildorderBrainB>();
    // The village is the only ordinary pack here, so it is the one expected once the special pack
    // has been unlocked.
    dealer->liBBPacksAll.push_back(Pack("packs/village"));
    dealer->bbPackWaterPlateau = Pack(kSpecialPacks[0]);
    dealer->bbPackWallPlateau = Pack(kSpecialPacks[1]);
    dealer->bbPackAncientStatue = Pack(kSpecialPacks[2]);
    dealer->goWallPlateau = dealer->bbPackWallPlateau->liGoBuildings[0];
    dealer->Reset();
    auto offer = dealer->LiBBPacksGetUnlockable(2);
    // Two packs were asked for, but the special one comes alone, leaving the player no choice
    // between it and an ordinary pack.
    ASSERT_EQ(offer.size(), 1u) << kSpecialPacks[c.special];
    // Special packs get negative indices so they cannot clash with positions in the ordinary list,
    // which start at 0: water is -1, wall is -2 and the statue is -3.
    EXPECT_EQ(dealer->LiIBBPacksToIndecies(offer), std::vector<int>{-1 - c.special});
    dealer->UnlockBBPack(offer[0]);
    // The wall plateau is dealt from the queue only: three per unlock, never from the deck.
    const GameObject* kind = offer[0]->liGoBuildings[0];
    // Unlocking queues buildings to be dealt next, so the count of this kind in the queue shows
    // how many the unlock granted.
    const long queued = std::count(dealer->liGoGuaranteedNext.begin(), dealer->liGoGuaranteedNext.end(), kind);
    EXPECT_EQ(queued, c.special == 1 ? 3 : 1);
    if (c.special == 1) {
      EXPECT_FALSE(kind->GetComponent<Building>()->bReAddIntoDeck);
      // The deck stays empty because the wall pack is the only one unlocked so far and its
      // building does not go back into the deck.
      EXPECT_TRUE(dealer->liGoRemaining.empty());
    }
    // Once unlocked, the special pack is not offered again although the island's flag is still
    // set.
    EXPECT_EQ(dealer->LiBBPacksGetUnlockable(2)[0]->strPackName.term, "Packs/Village");
  }
}

TEST_F(CatalogueTest, EveryBuildingInstantiatesAndEachVariationLeavesItsPartsOnTheRoot) {
  const int buildingLayer = LayerMask::NameToLayer("Building");
  const int decoration = LayerMask::NameToLayer("Decoration");
  // The layer index is used in the checks below, so a name that was not found has to stop the test
  // here.
  ASSERT_GE(buildingLayer, 0);
  for (const std::string& path : ContentPaths("prefabs/buildings")) {
    GameObject* tmpl = Template(path);
    ASSERT_NE(tmpl, nullptr);
    // Each child of the template's root is one variation, so the child count is also the number of
    // valid indices.
    const int variations = tmpl->transform()->childCount();
    EXPECT_GE(variations, 2) << path;
    const Building* kind = tmpl->GetComponent<Building>();
    // Placing a building removes what lies on the layers of this mask. Decoration has to be in it,
    // while buildings must not be, or placing one would delete its neighbours.
    EXPECT_TRUE(kind->lmDeleteOnPlacement.Contains(decoration)) << path << " keeps decoration underneath";
    EXPECT_FALSE(kind->lmDeleteOnPlacement.Contains(buildingLayer)) << path;
    EXPECT_TRUE(kind->lmForbiddenOverlaps.Contains(buildingLayer)) << path << " may stand inside another building";
    for (int v = 0; v < variations; ++v) {
      SCOPED_TRACE(path + " variation " + std::to_string(v));
      // The capture starts before the copy is made, so a message from instantiating or from
      // choosing the variation fails the test.
      LogCapture log;
      // Choosing a variation rearranges the object's parts, so each one starts from a fresh copy
      // and the template stays as loaded.
      GameObject* go = Instantiate(tmpl);
      ASSERT_NE(go, nullptr);
      Building* b = go->GetComponent<Building>();
      ASSERT_NE(b, nullptr);
      b->SelectVariation(v);
      EXPECT_EQ(b->iVariation, v);
      // The message text is only evaluated when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
      ASSERT_FALSE(b->liMyBoxColliders.empty());
      for (const auto& box : b->liMyBoxColliders) {
        // The radius query finds a structure only through colliders on direct children of its root.
        EXPECT_EQ(box->transform()->parent(), go->transform());
        EXPECT_EQ(box->gameObject()->layer, buildingLayer);
        // The product is zero as soon as one side is, so a single check catches a box that is flat
        // in any direction.
        EXPECT_GT(box->size().x * box->size().y * box->size().z, 0.0f);
      }
      auto filters = go->GetComponentsInChildren<MeshFilter>();
      ASSERT_FALSE(filters.empty());
      for (MeshFilter* f : filters) {
        ASSERT_TRUE(f->sharedMesh());
        EXPECT_EQ(f->transform()->parent(), go->transform());
        auto* r = f->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // Each submesh is drawn with the material at the same position, so the counts must match.
        EXPECT_EQ(static_cast<int>(r->sharedMaterials().size()), f->sharedMesh()->subMeshCount());
        for (const auto& m : r->sharedMaterials()) EXPECT_TRUE(m);
        // The collider covers most of what is drawn, so neighbours and overlaps see the building.
        const Bounds& mb = f->sharedMesh()->bounds();
        auto* box = f->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // A mesh 2 units wide needs a box between 1.2 and 2.001 wide. Height is left out, since
        // only the footprint is compared.
        EXPECT_GE(box->size().x, 0.6f * mb.size().x);
        EXPECT_GE(box->size().z, 0.6f * mb.size().z);
        // The upper limit keeps the box from blocking ground where nothing is drawn.
        EXPECT_LE(box->size().x, mb.size().x + 1e-3f);
        EXPECT_LE(box->size().z, mb.size().z + 1e-3f);
      }
      // The copy is removed at once, so its colliders are gone before the next variation is
      // created.
      DestroyImmediate(go);
    }
  }
}

TEST_F(CatalogueTest, NaturalStructuresCarryTheirCollidersWhereBuildingsFindOrClearThem) {
  const int structure = LayerMask::NameToLayer("Structure");
  const int decoration = LayerMask::NameToLayer("Decoration");
  for (const std::string& path : ContentPaths("prefabs/nature")) {
    SCOPED_TRACE(path);
    GameObject* go = Instantiate(Template(path));
    ASSERT_NE(go, nullptr);
    auto boxes = go->GetComponentsInChildren<BoxCollider>();
    ASSERT_FALSE(boxes.empty());
    // The loop below treats whatever is not a structure as decoration, so any third layer has to
    // be ruled out first.
    ASSERT_TRUE(go->layer == structure || go->layer == decoration);
    for (BoxCollider* box : boxes) {
      // The collider carries the layer that queries filter by, so it must match the root's layer.
      EXPECT_EQ(box->gameObject()->layer, go->layer);
      if (go->layer == structure) {
        // Scored structures are found through colliders on direct children of their root.
        EXPECT_EQ(box->transform()->parent(), go->transform());
      } else {
        // Buildings hide and remove decoration through its collider's object: that is the whole of it.
        EXPECT_EQ(box->gameObject(), go);
      }
    }
    for (MeshFilter* f : go->GetComponentsInChildren<MeshFilter>()) {
      ASSERT_TRUE(f->sharedMesh());
      EXPECT_EQ(static_cast<int>(f->GetComponent<MeshRenderer>()->sharedMaterials().size()), f->sharedMesh()->subMeshCount());
    }
    // Placed structures join the register, so saves keep them.
    EXPECT_TRUE(go->GetComponent<StructureID>()->enabled());
  }
}

/// A slab on `layer` whose top face is at `top`, reaching from x = `fromX` to far in +x (and -x when
/// fromX is not set), 40 units deep in z.
GameObject* Slab(const char* layer, float top, float fromX = -20.0f, float thickness = 1.0f) {
  auto* go = GameObject::Create(layer);
  // The layer's name doubles as the object's name, and the layer must be set for the placement ray
  // to find the slab.
  go->layer = LayerMask::NameToLayer(layer);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize({40, thickness, 40});
  // The box is 40 wide, so its centre lies 20 beyond its left edge: the default covers x from -20
  // to 20, and fromX = 0 covers 0 to 40. With top 0 and thickness 1 the centre is at -0.5 and the
  // upper face at exactly 0.
  box->SetCenter({fromX + 20.0f, top - thickness / 2, 0});
  return go;
}

TEST_F(CatalogueTest, BuildingsStandOnTheirOwnSurfaceAndNowhereElse) {
  enum Ground { kFlat, kEdge, kSea, kShore };
  struct Case {
    const char* name;
    Ground ground;
    const char* obstacle;  // a natural structure at the building's centre
    // Exactly one of the two applies to a building, chosen by whether its build surface includes
    // water.
    bool onLand, onWater;  // expected for ordinary buildings / the water plateau
  };
  const Case cases[] = {
      {"flat ground", kFlat, nullptr, true, false},
      {"half over a cliff edge", kEdge, nullptr, false, false},
      {"a tree in the way", kFlat, "prefabs/nature/tree", false, false},
      {"a rock in the way", kFlat, "prefabs/nature/rock_large_b", false, false},
      {"flowers underfoot", kFlat, "prefabs/nature/flowers", true, false},
      {"open sea over a deep sea bed", kSea, nullptr, false, true},
      {"the shore", kShore, nullptr, false, false},
  };
  // The ray must be able to hit every kind of surface. Which of them is acceptable is then decided
  // by the building's own mask.
  const LayerMask placementRay = LayerMask::GetMask({"Ground", "Water", "Wall"});
  for (const std::string& path : ContentPaths("prefabs/buildings")) {
    // Kinds that go on walls need a vertical face, which none of these scenes has.
    if (Template(path)->GetComponent<Building>()->bPlaceOnWall) continue;
    for (const Case& c : cases) {
      SCOPED_TRACE(path + " on " + c.name);
      std::vector<GameObject*> scene;
      switch (c.ground) {
        case kFlat: scene = {Slab("Ground", 0)}; break;
        // The ground begins at x = 0 and the building stands at the origin, so half of its
        // footprint hangs in the air.
        case kEdge: scene = {Slab("Ground", 0, 0)}; break;
        // The water's surface is at 0 and the sea bed is 1 unit below it, so a ray that passed
        // through the water would still meet ground.
        case kSea: scene = {Slab("Ground", -1.0f), Slab("Water", 0, -20.0f, 0.1f)}; break;
        // Land begins at x = 0 and rises 0.1 above the water, so the footprint lies half on each.
        // Neither kind of building may accept that.
        case kShore: scene = {Slab("Ground", -1.0f), Slab("Water", 0, -20.0f, 0.1f), Slab("Ground", 0.1f, 0)}; break;
      }
      GameObject* obstacle = c.obstacle ? Instantiate(Template(c.obstacle)) : nullptr;
      // Cases without an obstacle leave the pointer null, and null must not reach the cleanup
      // loop.
      if (obstacle) scene.push_back(obstacle);
      Building* b = Instantiate(Template(path))->GetComponent<Building>();
      scene.push_back(b->gameObject());
      b->SelectVariation(0);
      // The building's own surface mask picks the expected column, so a new water building is
      // covered without changing the table.
      const bool water = b->lmBuildingSurface.Contains(LayerMask::NameToLayer("Water"));
      EXPECT_EQ(b->BCheckBuildSpot(placementRay), water ? c.onWater : c.onLand);
      // Only decoration is hidden; a tree or rock on the structure layer blocks the spot instead.
      if (obstacle && obstacle->layer == LayerMask::NameToLayer("Decoration")) {
        b->DisableCollidingDecoObjects();
        EXPECT_FALSE(obstacle->activeSelf()) << "decoration stays visible under the building";
      }
      // The objects are removed at once, because anything left over would take part in the next
      // case's physics queries.
      for (GameObject* go : scene) DestroyImmediate(go);
    }
  }
}

TEST_F(CatalogueTest, PlacedPlateausBecomeGroundForTheNextBuilding) {
  struct Case {
    const char* plateau;
    // The spot is relative to the plateau at the origin: 0.25 up for the water plateau, and 0.55
    // out along z for the wall plateau.
    Vector3 houseOnTop;
  };
  const LayerMask placementRay = LayerMask::GetMask({"Ground", "Water", "Wall"});
  for (const Case& c : {Case{"prefabs/buildings/water_plateau", {0, 0.25f, 0}},
                        Case{"prefabs/buildings/wall_plateau", {0, 0, 0.55f}}}) {
    for (int variation = 0; variation < 2; ++variation) {
      SCOPED_TRACE(std::string(c.plateau) + " variation " + std::to_string(variation));
      // A placed plateau would carry the next house as well, so each round starts in an empty
      // world with newly loaded templates.
      Fresh();
      // Deep sea everywhere: nothing but a placed plateau carries a house.
      Slab("Ground", -3.0f), Slab("Water", -2.0f, -20.0f, 0.1f);
      Building* plateau = Instantiate(Template(c.plateau))->GetComponent<Building>();
      plateau->SelectVariation(variation);
      Building* house = Instantiate(Template("prefabs/buildings/house"))->GetComponent<Building>();
      house->SelectVariation(0);
      house->transform()->SetPosition(c.houseOnTop);
      // The plateau is already in the scene at this point but not yet placed, so the house must be
      // refused.
      EXPECT_FALSE(house->BCheckBuildSpot(placementRay)) << "a preview is no ground";
      // The plateau is placed directly, without asking whether its own spot is valid; only what it
      // does for the house matters here.
      plateau->PlaceQuick();
      EXPECT_TRUE(house->BCheckBuildSpot(placementRay));
      // Three units to the side the house is over open sea again, which shows that only the
      // plateau itself became ground.
      house->transform()->SetPosition(c.houseOnTop + Vector3(3, 0, 0));
      EXPECT_FALSE(house->BCheckBuildSpot(placementRay));
    }
  }
}

}  // namespace
}  // namespace pel::test
