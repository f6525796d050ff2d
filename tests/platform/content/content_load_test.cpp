// Loading content: scenes with the creation lifecycle, template includes, caching, the shipped content.
#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/content/content_files.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace {

// Loads scenes and templates from throw-away folders and from the shipped content, then checks the
// objects built and the order of their lifecycle calls. LifeProbe appends its calls to the one
// list returned here, which lives as long as the program and is cleared before each test. Scene
// loads must fill that list in hierarchy order, while template loads must leave it empty. Tests on
// a local AssetDatabase stand alone; those on the main one share its root and cache.
std::vector<std::string>& Calls() {
  static std::vector<std::string> c;
  return c;
}

// Records its lifecycle calls, and what it could see of its reference during Awake.
class LifeProbe : public pel::Component {
 public:
  pel::Ref<pel::GameObject> goPeer;
  // Stays empty if the reference wasn't set when Awake ran, which is how a test detects that calls
  // came too early.
  std::string strPeerSeenInAwake;

 protected:
  void Awake() override {
    // The object's name goes into the entry, so the list shows order across objects. Two probes on
    // one object give equal entries.
    Calls().push_back("Awake " + gameObject()->name);
    if (goPeer) strPeerSeenInAwake = goPeer->name;
  }
  void OnEnable() override { Calls().push_back("OnEnable " + gameObject()->name); }
  void Start() override { Calls().push_back("Start " + gameObject()->name); }
};

}  // namespace

// Only goPeer can be set from JSON; strPeerSeenInAwake is a result that the tests read.
PEL_REGISTER_COMPONENT(LifeProbe) { PEL_FIELD(goPeer); }

namespace pel {
namespace {

class ContentLoadTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The list outlives a test, so entries of an earlier one would otherwise spoil the exact
    // comparisons.
    Calls().clear();
  }
};

// "#b" points forward to an object further down the file, so it can be resolved only once that
// object exists. "Off" is inactive, and B has one disabled and one enabled probe.
const char* kScene = R"({ "name": "Test", "objects": [
  { "name": "A", "components": [ { "type": "LifeProbe", "goPeer": "#b" } ],
    "children": [ { "name": "A1", "components": [ { "type": "LifeProbe" } ] },
                  { "name": "Off", "active": false, "components": [ { "type": "LifeProbe" } ] } ] },
  { "id": "b", "name": "B", "components": [ { "type": "LifeProbe", "enabled": false }, { "type": "LifeProbe" } ] } ] })";

TEST_F(ContentLoadTest, SceneFilesAwakeThenEnableInHierarchyOrderAndStartNextFrame) {
  test::ContentFiles files;
  files.Write("scenes/test.json", kScene);
  AssetDatabase db(files.root());
  auto roots = db.LoadScene("scenes/test");
  ASSERT_TRUE(roots) << roots.error();
  // A and B are roots; A1 and Off are children of A and don't count.
  ASSERT_EQ(roots->size(), 2u);
  EXPECT_EQ(SceneManager::GetActiveScene()->roots(), roots.value());
  // Per object Awake then OnEnable; inactive objects and disabled components wait.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake A", "OnEnable A", "Awake A1", "OnEnable A1", "Awake B",
                                               "Awake B", "OnEnable B"}));
  // Every object of the file exists before the first Awake.
  EXPECT_EQ(roots.value()[0]->GetComponent<LifeProbe>()->strPeerSeenInAwake, "B");
  // Cleared so that the next comparison covers the calls of the coming frame alone.
  Calls().clear();
  Step();
  // B appears once although it woke twice: its disabled probe gets Awake but neither OnEnable nor
  // Start.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Start A", "Start A1", "Start B"}));
}

TEST_F(ContentLoadTest, ABrokenSceneAddsNothingToTheScene) {
  test::ContentFiles files;
  // The first object is valid and the second has layer 40, outside 0..31. The valid one must not
  // reach the scene either.
  files.Write("scenes/bad.json", R"({ "objects": [ { "name": "Fine" }, { "name": "Bad", "layer": 40 } ] })");
  AssetDatabase db(files.root());
  auto roots = db.LoadScene("scenes/bad");
  ASSERT_FALSE(roots);
  EXPECT_EQ(roots.error(), "[content] scenes/bad.json: objects[1].layer: expected a layer number 0..31");
  EXPECT_TRUE(SceneManager::GetActiveScene()->roots().empty());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ContentLoadTest, SceneIndexRegistersScenesForLoadSceneByIndex) {
  test::ContentFiles files;
  files.Write("layers.json", R"({ "layers": { "0": "Default" } })");
  files.Write("scenes/scenes.json", R"({ "scenes": [ "scenes/first", "scenes/second" ] })");
  files.Write("scenes/first.json", R"({ "objects": [ { "name": "One" } ] })");
  files.Write("scenes/second.json", R"({ "objects": [ { "name": "Two", "components": [ { "type": "LifeProbe" } ] } ] })");
  // Replaces the root for the whole program, not just for this test, which is why the last line
  // sets it back.
  AssetDatabase::SetMainRoot(files.root());
  ASSERT_TRUE(RegisterSceneFiles());
  // Indexes follow the order in scenes.json from 0, so 1 is scenes/second. Loading it first shows
  // that the index decides, not the order of loading.
  SceneManager::LoadSceneNow(1);
  ASSERT_EQ(SceneManager::GetActiveScene()->roots().size(), 1u);
  EXPECT_EQ(SceneManager::GetActiveScene()->roots()[0]->name, "Two");
  // The file has no "name", so the scene is called after the file.
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "second");
  SceneManager::LoadSceneNow(0);
  // One root, not two: the second load replaced the scene and didn't add to it.
  ASSERT_EQ(SceneManager::GetActiveScene()->roots().size(), 1u);
  EXPECT_EQ(SceneManager::GetActiveScene()->roots()[0]->name, "One");
  AssetDatabase::SetMainRoot(Storage::ContentRoot().string());
}

TEST_F(ContentLoadTest, TemplateChildrenPlaceCopiesWithOverrides) {
  test::ContentFiles files;
  files.Write("tree.json", R"({ "name": "Tree", "transform": { "position": [0, 1, 0] }, "components": [ { "type": "LifeProbe" } ],
                               "children": [ { "name": "Crown" } ] })");
  // The first child takes the tree as it is; the second overrides name and position and has an id
  // that "#second" refers to.
  files.Write("grove.json", R"({ "name": "Grove", "components": [ { "type": "LifeProbe", "goPeer": "#second" } ], "children": [
      { "template": "@tree" },
      { "template": "@tree", "id": "second", "name": "Second Tree", "transform": { "position": [5, 0, 0] } } ] })");
  AssetDatabase db(files.root());
  auto grove = db.LoadTemplate("grove");
  ASSERT_TRUE(grove) << grove.error();
  Transform* g = grove.value()->transform();
  ASSERT_EQ(g->childCount(), 2);
  EXPECT_EQ(g->GetChild(0)->gameObject()->name, "Tree");
  // Without an override, the copy keeps the position from tree.json; the other copy has (5, 0, 0)
  // in its place.
  EXPECT_EQ(g->GetChild(0)->localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(g->GetChild(1)->gameObject()->name, "Second Tree");
  EXPECT_EQ(g->GetChild(1)->localPosition(), Vector3(5, 0, 0));
  // The overrides leave the rest of the template in place, here the child "Crown".
  EXPECT_EQ(g->GetChild(1)->childCount(), 1);
  EXPECT_EQ(grove.value()->GetComponent<LifeProbe>()->goPeer.get(), g->GetChild(1)->gameObject());
  // The included copies are new objects; the tree template itself is unchanged.
  auto tree = db.LoadTemplate("tree");
  EXPECT_NE(tree.value(), g->GetChild(0)->gameObject());
  EXPECT_EQ(tree.value()->transform()->parent(), nullptr);
  EXPECT_TRUE(Calls().empty());  // templates get no lifecycle calls
}

TEST_F(ContentLoadTest, TemplatesReferringToEachOtherLoadOnceAndShareCache) {
  test::ContentFiles files;
  // The two files refer to each other through fields, which is allowed. A cycle of "template"
  // includes is an error, since copies would nest without end.
  files.Write("house.json", R"({ "components": [ { "type": "LifeProbe", "goPeer": "@tree" } ] })");
  files.Write("tree.json", R"({ "components": [ { "type": "LifeProbe", "goPeer": "@house" } ] })");
  AssetDatabase db(files.root());
  auto house = db.LoadTemplate("house");
  ASSERT_TRUE(house) << house.error();
  // Refused although the path would lead back into the folder: ".." isn't accepted here.
  auto tree = db.LoadTemplate("prefabs/../tree");
  EXPECT_FALSE(tree);
  // The extension is optional, and both spellings give the same cached template, as the pointer
  // comparisons below show.
  tree = db.LoadTemplate("tree.json");
  ASSERT_TRUE(tree);
  EXPECT_EQ(house.value()->GetComponent<LifeProbe>()->goPeer.get(), tree.value());
  EXPECT_EQ(tree.value()->GetComponent<LifeProbe>()->goPeer.get(), house.value());
  EXPECT_EQ(db.LoadTemplate("house").value(), house.value());
}

TEST_F(ContentLoadTest, EngineResetDropsTheMainCache) {
  auto a = AssetDatabase::Main().LoadTemplate("prefabs/demo/signpost");
  ASSERT_TRUE(a) << a.error();
  // Held as a Ref because it must be asked after the reset whether the object still exists; a raw
  // pointer couldn't tell.
  Ref<GameObject> first = a.value();
  Engine::Reset();
  EXPECT_FALSE(first);
  auto b = AssetDatabase::Main().LoadTemplate("prefabs/demo/signpost");
  ASSERT_TRUE(b);
  // Tests that the object is alive and doesn't compare addresses, since a new object may get the
  // memory of the old one.
  EXPECT_TRUE(b.value()->IsAlive());
}

TEST_F(ContentLoadTest, ShippedContentChecksCleanAndDemoTemplatesInstantiate) {
  AssetDatabase db(Storage::ContentRoot().string());
  std::vector<std::string> errors = db.CheckAll();
  // front() is evaluated only if the expectation fails, so it isn't called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Guards against a pass with nothing checked, for example with a wrong root.
  EXPECT_GT(db.CheckedFileCount(), 5u);
  for (const char* path : {"prefabs/demo/signpost", "prefabs/demo/cottage"}) {
    SCOPED_TRACE(path);
    auto t = AssetDatabase::Main().LoadTemplate(path);
    ASSERT_TRUE(t) << t.error();
    GameObject* copy = Instantiate(t.value());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Hierarchy().size(), t.value()->Hierarchy().size());
    // Each renderer has a material per sub-mesh, shared with the template, not copied.
    auto renderers = copy->GetComponentsInChildren<MeshRenderer>();
    auto originals = t.value()->GetComponentsInChildren<MeshRenderer>(true);
    // Without this, a template with no renderers would skip the loop and pass.
    ASSERT_FALSE(renderers.empty());
    ASSERT_EQ(renderers.size(), originals.size());
    // Copy and template have the same hierarchy, so equal indexes are taken as the same renderer
    // in both.
    for (size_t i = 0; i < renderers.size(); ++i) {
      const MeshFilter* f = renderers[i]->GetComponent<MeshFilter>();
      ASSERT_TRUE(f && f->sharedMesh());
      // Compares pointers: the copy must use the very mesh of the template.
      EXPECT_EQ(f->sharedMesh(), originals[i]->GetComponent<MeshFilter>()->sharedMesh());
      EXPECT_EQ(static_cast<int>(renderers[i]->sharedMaterials().size()), f->sharedMesh()->subMeshCount());
      EXPECT_EQ(renderers[i]->sharedMaterials(), originals[i]->sharedMaterials());
    }
  }
  auto wall = AssetDatabase::Main().Load<Material>("materials/wall");
  ASSERT_TRUE(wall) << wall.error();
  EXPECT_EQ(wall.value()->name, "Wall");
}

}  // namespace
}  // namespace pel
