// Loading a template with every field type and copying it: values, internal and external references.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/content/mesh_factory.h"
#include "platform/content/registry.h"
#include "platform/storage/storage.h"
#include "platform/content/detail/copy_tree.h"
#include "support/world.h"
#include "platform/content/content_files.h"

namespace {

// Loads a JSON template whose main component has fields of many kinds, instantiates it, and
// compares the template with its copy. The registrations tie the JSON names to members and
// methods, and the fixture then writes the content files, loads the template through the database
// and makes one copy before a test body runs. A table of per-field checks covers values,
// references into the copied tree and references that leave it. The remaining tests invoke copied
// events, place copies under a parent, copy scene objects and single components, and check that a
// failed copy creates nothing.
enum class ProbeMode { Off, Slow, Fast };

// Records the calls made on it, so a test can tell which tree an event reached. Just iPokes is
// registered as a field; iLastArg and goLastArg are filled by the methods alone.
class ProbeTarget : public pel::Component {
 public:
  int iPokes = 0;
  int iLastArg = 0;
  pel::Ref<pel::GameObject> goLastArg;
  void Poke(int n) {
    ++iPokes;
    iLastArg = n;
  }
  void Take(pel::GameObject* g) { goLastArg = g; }
};

// Puts a reference inside a plain record, so that remapping has to descend into records, both for
// the single row and for the elements of liRows.
struct ProbeRow {
  pel::Ref<pel::GameObject> goWho;
  int iScore = 0;
};

// Held through a shared pointer, so a copied component refers to the same instance as its
// template.
struct ProbeAsset {
  std::string strTitle;
  std::vector<int> liValues;
};

// The defaults differ from what kProbeTemplate authors, so a field that was not loaded or not
// copied fails its check instead of passing by chance.
class FieldProbe : public pel::Component {
 public:
  bool bFlag = false;
  int iCount = 0;
  float fSpeed = 0;
  std::string strName;
  ProbeMode eMode = ProbeMode::Off;
  pel::Vector2 v2Size{0, 0};
  pel::Vector3 v3Offset{0, 0, 0};
  pel::Vector4 v4Weights{0, 0, 0, 0};
  pel::Quaternion qTurn{1, 0, 0, 0};
  pel::Color colTint{0, 0, 0, 0};
  pel::Curve crFade;
  pel::LayerMask lmHits;
  pel::LocalizedString strLabel;
  std::vector<int> liNumbers;
  std::map<std::string, float> dicWeights;
  ProbeRow row;
  std::vector<ProbeRow> liRows;
  pel::Ref<pel::GameObject> goChild;
  // Points outside the copied tree, so the copy must keep the very same pointer, unlike goChild
  // above.
  pel::Ref<pel::GameObject> goOtherTemplate;
  pel::Ref<pel::Transform> transChild;
  // Authored as "#child/ProbeTarget", with the component named after the slash.
  pel::Ref<ProbeTarget> targetNamed;
  // Authored as "#grandchild" with no component name; the field's own type decides which component
  // on that object is meant.
  pel::Ref<ProbeTarget> targetByType;
  pel::Ref<ProbeTarget> targetInOtherTemplate;
  // Mixes a reference to the template's own root with an external one, so elements of one list
  // must be treated individually.
  std::vector<pel::Ref<pel::GameObject>> liGoSelfAndOther;
  std::shared_ptr<ProbeAsset> asset;
  pel::MeshPtr mesh;
  pel::EventHook<> eventOnPoke;
  // Carries a reference as call argument, so remapping has to cover arguments as well as targets.
  pel::EventHook<> eventOnTake;
};

}  // namespace

// Lets the template write a value by name: "Fast" loads as ProbeMode::Fast.
PEL_REGISTER_ENUM(ProbeMode) {
  PEL_VALUE(Off);
  PEL_VALUE(Slow);
  PEL_VALUE(Fast);
}
// The events in the template name Poke and Take as strings, so both methods have to be registered
// for those calls to resolve.
PEL_REGISTER_COMPONENT(ProbeTarget) {
  PEL_FIELD(iPokes);
  PEL_METHOD(Poke);
  PEL_METHOD(Take);
}
PEL_REGISTER_RECORD(ProbeRow) {
  PEL_FIELD(goWho);
  PEL_FIELD(iScore);
}
PEL_REGISTER_ASSET(ProbeAsset) {
  PEL_FIELD(strTitle);
  PEL_FIELD(liValues);
}
// A new field kind needs four matching edits: the member, its entry here, a value in
// kProbeTemplate and a row in kRows.
PEL_REGISTER_COMPONENT(FieldProbe) {
  PEL_FIELD(bFlag);
  PEL_FIELD(iCount);
  PEL_FIELD(fSpeed);
  PEL_FIELD(strName);
  PEL_FIELD(eMode);
  PEL_FIELD(v2Size);
  PEL_FIELD(v3Offset);
  PEL_FIELD(v4Weights);
  PEL_FIELD(qTurn);
  PEL_FIELD(colTint);
  PEL_FIELD(crFade);
  PEL_FIELD(lmHits);
  PEL_FIELD(strLabel);
  PEL_FIELD(liNumbers);
  PEL_FIELD(dicWeights);
  PEL_FIELD(row);
  PEL_FIELD(liRows);
  PEL_FIELD(goChild);
  PEL_FIELD(goOtherTemplate);
  PEL_FIELD(transChild);
  PEL_FIELD(targetNamed);
  PEL_FIELD(targetByType);
  PEL_FIELD(targetInOtherTemplate);
  PEL_FIELD(liGoSelfAndOther);
  PEL_FIELD(asset);
  PEL_FIELD(mesh);
  PEL_FIELD(eventOnPoke);
  PEL_FIELD(eventOnTake);
}

namespace pel {
namespace {

// Makes one triangle in the xz plane. The width ends up in vertex 1, where the mesh row reads it
// back: a width of 3 gives (3, 0, 0).
MeshPtr MakeTestQuad(float width) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {width, 0, 0}, {0, 0, 1}});
  // The order 0, 2, 1 makes the cross product of the triangle's edges point up along y; 0, 1, 2
  // would turn it downward.
  m->SetTriangles({0, 2, 1}, 0);
  return m;
}

// The constructor of the global instance registers the factory during static initialization, so
// "testquad" is known before a test loads a template that uses it.
struct TestKit {
  TestKit() {
    RegisterMeshFactory("testquad", [](const nlohmann::json& j) -> Result<MeshPtr> {
      // Both conditions come before the read: indexing a const JSON object needs an existing key,
      // and get<float> throws on a value such as a string. A bad width thus comes back as an
      // Error.
      if (!j.contains("width") || !j["width"].is_number()) return Error{"width: expected a number"};
      return MakeTestQuad(j["width"].get<float>());
    });
  }
} g_testKit;

// In references, "#id" means an object of this template, "@path" another content file, and a
// trailing "/Type" a component; "@other#t/ProbeTarget" combines the three. The ids stand further
// down in the text than the component that uses them, so resolving must not depend on the order of
// the text. Most values differ from the member defaults on purpose, and kRows repeats them, so
// change both together.
const char* kProbeTemplate = R"({
  "name": "Probe", "layer": "Building",
  "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [ {
    "type": "FieldProbe",
    "bFlag": true, "iCount": 7, "fSpeed": 1.5, "strName": "probe", "eMode": "Fast",
    "v2Size": [1, 2], "v3Offset": [1, 2, 3], "v4Weights": [0.1, 0.2, 0.3, 0.4],
    "qTurn": [0, 90, 0], "colTint": "#FF800040",
    "crFade": [[0, 0], [1, 10, 0, 0]], "lmHits": ["Building", 4],
    "strLabel": "Menu/Play", "liNumbers": [3, 1, 2], "dicWeights": { "a": 0.5, "b": 2 },
    "row": { "goWho": "#child", "iScore": 2 },
    "liRows": [ { "goWho": "#grandchild", "iScore": -1 }, { "goWho": "@other", "iScore": 4 } ],
    "goChild": "#child", "goOtherTemplate": "@other", "transChild": "#grandchild",
    "targetNamed": "#child/ProbeTarget", "targetByType": "#grandchild",
    "targetInOtherTemplate": "@other#t/ProbeTarget",
    "liGoSelfAndOther": ["#root", "@other"],
    "asset": "@data/probe_asset", "mesh": { "kit": "testquad", "width": 3 },
    "eventOnPoke": [ { "target": "#child/ProbeTarget", "method": "Poke", "arg": 5 } ],
    "eventOnTake": [ { "target": "#child/ProbeTarget", "method": "Take", "arg": "#grandchild" },
                     { "target": "#grandchild", "method": "SetActive", "arg": false } ] } ],
  "id": "root",
  "children": [
    { "id": "child", "name": "Child", "components": [ { "type": "ProbeTarget" } ],
      "children": [ { "id": "grandchild", "name": "Grandchild", "active": true,
                      "components": [ { "type": "ProbeTarget", "enabled": false } ] } ] },
    { "name": "Sleeper", "active": false } ] })";

// Gives a test body a loaded template, the external template it refers to, and one copy already in
// the scene. A fatal failure in SetUp keeps the body from running, so the tests use these pointers
// without checking them again.
class InstantiateTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The template names the layer "Building", so the layer names are loaded before it is.
    ASSERT_TRUE(LoadLayerNames(Storage::ContentRoot().string()));
    // The three files are written before the first load, because loading the probe also needs
    // "other" and "data/probe_asset".
    files.Write("probe.json", kProbeTemplate);
    files.Write("other.json", R"({ "name": "Other", "children": [ { "id": "t", "components": [ { "type": "ProbeTarget" } ] } ] })");
    files.Write("data/probe_asset.json", R"({ "type": "ProbeAsset", "strTitle": "shared", "liValues": [1, 2] })");
    db = std::make_unique<AssetDatabase>(files.root());
    auto t = db->LoadTemplate("probe");
    ASSERT_TRUE(t) << t.error();
    tmpl = t.value();
    // Loading "other" by itself has to yield the same object that the probe's "@other" references
    // hold, since kRows compares them by pointer.
    other = db->LoadTemplate("other").value();
    copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
  }
  // Undoes SetUp in reverse: the database goes first, while the world it was created in still
  // stands.
  void TearDown() override {
    db.reset();
    World::TearDown();
  }
  test::ContentFiles files;
  std::unique_ptr<AssetDatabase> db;
  GameObject* tmpl = nullptr;
  GameObject* other = nullptr;
  GameObject* copy = nullptr;
};

// One entry of the table below: a name for the failure trace and a check that receives both
// components and the roots needed to look up expected targets.
struct FieldRow {
  const char* field;
  // Checks template value t and copy value c; tr/cr are the two roots, other the external template.
  std::function<void(const FieldProbe& t, const FieldProbe& c, GameObject* tr, GameObject* cr, GameObject* other)> check;
};

// Finds an object by a path of names that starts below root, such as "Child/Grandchild". The path
// must exist, because the result of Find is dereferenced at once.
GameObject* At(GameObject* root, const char* path) { return root->transform()->Find(path)->gameObject(); }

// Expected targets are looked up by path in the tree they should belong to, so a reference left
// pointing into the template fails even though the object it names looks the same. A fatal
// assertion inside a row returns from that row's lambda alone, and the remaining rows still run.
const FieldRow kRows[] = {
    {"bFlag", [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_TRUE(t.bFlag); EXPECT_TRUE(c.bFlag); }},
    {"iCount", [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(t.iCount, 7); EXPECT_EQ(c.iCount, 7); }},
    {"fSpeed", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_FLOAT_EQ(c.fSpeed, 1.5f); }},
    {"strName", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.strName, "probe"); }},
    {"eMode", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.eMode, ProbeMode::Fast); }},
    {"v2Size", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.v2Size, Vector2(1, 2)); }},
    {"v3Offset", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.v3Offset, Vector3(1, 2, 3)); }},
    {"v4Weights", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.v4Weights, Vector4(0.1f, 0.2f, 0.3f, 0.4f)); }},
    {"qTurn",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       Vector3 r = c.qTurn * Vector3(0, 0, 5);  // 90 degrees about y turns forward to right
       EXPECT_NEAR(r.x, 5, 1e-4);
       EXPECT_NEAR(r.z, 0, 1e-4);
     }},
    {"colTint",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       EXPECT_FLOAT_EQ(c.colTint.r, 1);
       // The authored "#FF800040" reads as red, green, blue, alpha: 0x80 is 128, giving about
       // 0.502 here, and 0x40 is 64, giving about 0.251 for alpha.
       EXPECT_FLOAT_EQ(c.colTint.g, 128 / 255.0f);
       EXPECT_FLOAT_EQ(c.colTint.b, 0);
       EXPECT_FLOAT_EQ(c.colTint.a, 64 / 255.0f);
     }},
    {"crFade",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       EXPECT_EQ(c.crFade, t.crFade);
       ASSERT_EQ(c.crFade.keys.size(), 2u);
       // The second authored key is [1, 10, 0, 0], so at time 1 the curve sits exactly on a key
       // and no interpolation enters the result.
       EXPECT_FLOAT_EQ(c.crFade.Evaluate(1), 10);
     }},
    {"lmHits",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       // The authored list mixes a layer name with the plain index 4; the two become bits of one
       // mask, index 4 contributing 16.
       EXPECT_EQ(c.lmHits.value, (1u << LayerMask::NameToLayer("Building")) | (1u << 4));
     }},
    {"strLabel", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.strLabel.term, "Menu/Play"); }},
    {"liNumbers", [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) { EXPECT_EQ(c.liNumbers, (std::vector<int>{3, 1, 2})); }},
    {"dicWeights",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       EXPECT_EQ(c.dicWeights, (std::map<std::string, float>{{"a", 0.5f}, {"b", 2.0f}}));
     }},
    {"row (record with an internal reference)",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* tr, GameObject* cr, GameObject* ) {
       // The template is checked too: making a copy must not redirect the template's own
       // references.
       EXPECT_EQ(t.row.goWho.get(), At(tr, "Child"));
       EXPECT_EQ(c.row.goWho.get(), At(cr, "Child"));
       EXPECT_EQ(c.row.iScore, 2);
     }},
    {"liRows (internal and external references)",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* cr, GameObject* other) {
       ASSERT_EQ(c.liRows.size(), 2u);
       EXPECT_EQ(c.liRows[0].goWho.get(), At(cr, "Child/Grandchild"));
       EXPECT_EQ(c.liRows[0].iScore, -1);
       // The second row points to the other template and has to come through unchanged, next to a
       // first row that is remapped.
       EXPECT_EQ(c.liRows[1].goWho.get(), other);
     }},
    {"goChild",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* tr, GameObject* cr, GameObject* ) {
       EXPECT_EQ(t.goChild.get(), At(tr, "Child"));
       EXPECT_EQ(c.goChild.get(), At(cr, "Child"));
     }},
    {"goOtherTemplate",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* other) {
       EXPECT_EQ(t.goOtherTemplate.get(), other);
       EXPECT_EQ(c.goOtherTemplate.get(), other);
     }},
    {"transChild",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* cr, GameObject* ) { EXPECT_EQ(c.transChild.get(), At(cr, "Child/Grandchild")->transform()); }},
    {"targetNamed",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* cr, GameObject* ) {
       EXPECT_EQ(c.targetNamed.get(), At(cr, "Child")->GetComponent<ProbeTarget>());
     }},
    {"targetByType",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* cr, GameObject* ) {
       EXPECT_EQ(c.targetByType.get(), At(cr, "Child/Grandchild")->GetComponent<ProbeTarget>());
     }},
    {"targetInOtherTemplate",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* other) {
       // The child "t" has an id but no name in other.json, so it is reached by index instead of
       // by a path.
       ProbeTarget* inOther = other->transform()->GetChild(0)->gameObject()->GetComponent<ProbeTarget>();
       EXPECT_EQ(t.targetInOtherTemplate.get(), inOther);
       EXPECT_EQ(c.targetInOtherTemplate.get(), inOther);
     }},
    {"liGoSelfAndOther",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* cr, GameObject* other) {
       ASSERT_EQ(c.liGoSelfAndOther.size(), 2u);
       // "#root" names the object that is itself being copied, so it has to become the root of the
       // copy.
       EXPECT_EQ(c.liGoSelfAndOther[0].get(), cr);
       EXPECT_EQ(c.liGoSelfAndOther[1].get(), other);
     }},
    {"asset (shared, not copied)",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       ASSERT_TRUE(c.asset);
       // Compares pointers, not contents: an equal but separate asset would fail here.
       EXPECT_EQ(c.asset, t.asset);
       EXPECT_EQ(c.asset->strTitle, "shared");
       EXPECT_EQ(c.asset->liValues, (std::vector<int>{1, 2}));
     }},
    {"mesh (shared, from the kit)",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* , GameObject* , GameObject* ) {
       ASSERT_TRUE(c.mesh);
       EXPECT_EQ(c.mesh, t.mesh);
       EXPECT_EQ(c.mesh->vertices()[1], Vector3(3, 0, 0));
     }},
    {"eventOnPoke (call target remapped)",
     [](const FieldProbe& t, const FieldProbe& c, GameObject* tr, GameObject* cr, GameObject* ) {
       ASSERT_EQ(c.eventOnPoke.calls.size(), 1u);
       EXPECT_EQ(t.eventOnPoke.calls[0].target.get(), At(tr, "Child")->GetComponent<ProbeTarget>());
       EXPECT_EQ(c.eventOnPoke.calls[0].target.get(), At(cr, "Child")->GetComponent<ProbeTarget>());
     }},
    {"eventOnTake (reference argument remapped)",
     [](const FieldProbe& , const FieldProbe& c, GameObject* , GameObject* cr, GameObject* ) {
       ASSERT_EQ(c.eventOnTake.calls.size(), 2u);
       // get_if gives null when the argument holds another alternative, so the type is asserted
       // before the pointer is used.
       const auto* arg = std::get_if<Ref<Object>>(&c.eventOnTake.calls[0].arg.value);
       ASSERT_NE(arg, nullptr);
       EXPECT_EQ(arg->get(), At(cr, "Child/Grandchild"));
       // SetActive is called on the game object itself, so this target is an object where the
       // first call's target is a component.
       EXPECT_EQ(c.eventOnTake.calls[1].target.get(), At(cr, "Child/Grandchild"));
     }},
};

TEST_F(InstantiateTest, EveryFieldTypeCopiesWithReferencesIntoTheCopy) {
  auto* t = tmpl->GetComponent<FieldProbe>();
  auto* c = copy->GetComponent<FieldProbe>();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(c, nullptr);
  // If both were the same component, most rows would pass without proving anything about copying.
  ASSERT_NE(t, c);
  for (const FieldRow& row : kRows) {
    // Adds the field's name to a failure, which otherwise would show just the line inside the
    // lambda.
    SCOPED_TRACE(row.field);
    row.check(*t, *c, tmpl, copy, other);
  }
}

TEST_F(InstantiateTest, ObjectsTransformsLayersAndFlagsCopy) {
  // A template is kept detached from the scene; its copy must not inherit that state.
  EXPECT_TRUE(tmpl->IsDetached());
  EXPECT_FALSE(copy->IsDetached());
  EXPECT_EQ(copy->name, "Probe");
  EXPECT_EQ(copy->layer, LayerMask::NameToLayer("Building"));
  EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(copy->transform()->eulerAngles().y, 90, 1e-3);
  // Counts direct children, which are Child and Sleeper; Grandchild lies one level deeper.
  ASSERT_EQ(copy->transform()->childCount(), 2);
  GameObject* grand = At(copy, "Child/Grandchild");
  // The component is authored as disabled while its object is active, so the two flags have to be
  // carried separately.
  EXPECT_FALSE(grand->GetComponent<ProbeTarget>()->enabled());
  GameObject* sleeper = At(copy, "Sleeper");
  EXPECT_FALSE(sleeper->activeSelf());
  EXPECT_FALSE(sleeper->activeInHierarchy());
  // The template and the copy are separate trees.
  EXPECT_NE(At(tmpl, "Child"), At(copy, "Child"));
  // Shows that the template's child was not moved under the copy.
  EXPECT_EQ(At(tmpl, "Child")->transform()->root(), tmpl->transform());
}

TEST_F(InstantiateTest, AuthoredCallsOfTheCopyActOnTheCopy) {
  auto* c = copy->GetComponent<FieldProbe>();
  // Invokes the events on the copy alone, so a count on the template's target would mean a call
  // target was not remapped.
  c->eventOnPoke.Invoke();
  // Runs two authored calls: Take on Child with Grandchild as argument, then SetActive(false) on
  // Grandchild.
  c->eventOnTake.Invoke();
  auto* copyTarget = At(copy, "Child")->GetComponent<ProbeTarget>();
  auto* tmplTarget = At(tmpl, "Child")->GetComponent<ProbeTarget>();
  EXPECT_EQ(copyTarget->iPokes, 1);
  EXPECT_EQ(copyTarget->iLastArg, 5);
  EXPECT_EQ(tmplTarget->iPokes, 0);
  EXPECT_EQ(copyTarget->goLastArg.get(), At(copy, "Child/Grandchild"));
  // Also shows that an object can still be found by path after it has been deactivated.
  EXPECT_FALSE(At(copy, "Child/Grandchild")->activeSelf());
  EXPECT_TRUE(At(tmpl, "Child/Grandchild")->activeSelf());
}

TEST_F(InstantiateTest, PoseAndParentPlaceTheCopyInTheWorld) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Euler(0, 90, 0));
  // The pose is in world space although a parent is given. Read as local, (0, 0, 5) under a parent
  // at (10, 0, 0) turned 90 degrees would land at (15, 0, 0), and the heading would be 135 degrees
  // instead of 45.
  GameObject* placed = Instantiate(tmpl, parent->transform(), Vector3(0, 0, 5), Euler(0, 45, 0));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
  EXPECT_NEAR(Distance(placed->transform()->position(), Vector3(0, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(placed->transform()->eulerAngles().y, 45, 1e-3);
  // Without a pose the local pose of the template stays.
  GameObject* local = Instantiate(tmpl, parent->transform());
  // The template's (1, 2, 3) is now relative to the parent, so the local position is compared here
  // and not the world one.
  EXPECT_NEAR(Distance(local->transform()->localPosition(), Vector3(1, 2, 3)), 0, 1e-5);
}

TEST_F(InstantiateTest, ReferencesToSceneObjectsOutsideTheCopiedTreeStay) {
  GameObject* outside = GameObject::Create("outside");
  auto* c = copy->GetComponent<FieldProbe>();
  // Replaces the authored references at run time, so that the source of this copy is an ordinary
  // scene object pointing at another scene object.
  c->goOtherTemplate = outside;
  // A reference to the copied root itself counts as internal and must become the second copy's
  // root.
  c->row.goWho = copy;
  GameObject* second = Instantiate(copy);
  auto* c2 = second->GetComponent<FieldProbe>();
  EXPECT_EQ(c2->goOtherTemplate.get(), outside);
  EXPECT_EQ(c2->row.goWho.get(), second);
  EXPECT_EQ(c2->goChild.get(), At(second, "Child"));
}

// Instantiating a component copies its whole game object with the children below it, and returns
// the matching component. Child is a nested object of the template here, yet it becomes a copy of
// its own with Grandchild beneath it.
TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
  auto* t = At(tmpl, "Child")->GetComponent<ProbeTarget>();
  ProbeTarget* c = Instantiate(t);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, t);
  EXPECT_EQ(c->gameObject()->name, "Child");
  EXPECT_FALSE(c->gameObject()->IsDetached());
  EXPECT_EQ(c->gameObject()->transform()->childCount(), 1);
}

// Deliberately has no PEL_REGISTER_COMPONENT entry.
class Unregistered : public Component {};

TEST_F(InstantiateTest, UnregisteredComponentsCannotBeCopiedAndNothingIsCreated) {
  GameObject* src = GameObject::Create("src");
  // The component sits on a child, so the message has to name the object that holds it and not the
  // root that was passed in.
  GameObject::Create("kid", src->transform())->AddComponent<Unregistered>();
  // Counted after src and kid exist, so a difference later can come only from the copy attempt.
  // Transforms stand in for objects here, so a half-built copy would raise the number.
  size_t before = FindObjectsOfType<Transform>().size();
  auto r = TryInstantiate(src);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("Unregistered"), std::string::npos) << r.error();
  EXPECT_NE(r.error().find("\"kid\""), std::string::npos) << r.error();
  EXPECT_NE(r.error().find("cannot be copied"), std::string::npos) << r.error();
  EXPECT_EQ(FindObjectsOfType<Transform>().size(), before);
}

}  // namespace
}  // namespace pel
