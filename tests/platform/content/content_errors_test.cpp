// Content errors: each kind names the file, the JSON path and what was expected; nothing half-loads.
#include <gtest/gtest.h>

#include "platform/content/asset_database.h"
#include "platform/content/registry.h"
#include "platform/content/content_files.h"
#include "platform/storage/storage.h"
#include "support/world.h"

namespace {

// Feeds broken JSON to AssetDatabase and compares the start of the error with the expected file,
// path and reason. ErrProbe offers a field of each kind the cases need, and the registration
// macros make it and two asset types known by name to the JSON. Its static list is shared by the
// tests and shows whether a failed load left a component alive. Further tests retry after a
// failure on the same database, cut a file at each length, and load extremely deep nesting.
class ErrProbe : public pel::Component {
 public:
  // Every instance ever made; destroyed ones read as none.
  static inline std::vector<pel::Ref<ErrProbe>> made;
  // Stores a Ref, not a raw pointer, so the entry turns empty when the component is destroyed.
  // Entries aren't removed, so the list grows over the whole test run.
  ErrProbe() { made.emplace_back(this); }
  // Counts the entries that still refer to a living object, whichever test made them. A probe kept
  // alive by one test would therefore show up in the next.
  static int Live() {
    int n = 0;
    for (auto& r : made) n += r ? 1 : 0;
    return n;
  }
  int iCount = 0;
  float fSpeed = 0;
  pel::Vector3 v3Offset;
  // The cases fill this in two ways: "@file" for the template in another file, "#id" for an object
  // in the same file.
  pel::Ref<pel::GameObject> goRef;
  // Given as a list of layer names, which must have been loaded beforehand; see SetUp.
  pel::LayerMask lmMask;
  // Given as [time, value] pairs, so an error path such as crCurve[1][1] means the value of the
  // second key.
  pel::Curve crCurve;
  // The word struct declares ErrAsset here in the enclosing namespace, so the definition can
  // follow below the class.
  std::shared_ptr<struct ErrAsset> asset;
  pel::EventHook<> eventOnGo;
  pel::MeshPtr mesh;
  // Does nothing; it exists to be registered. Asking for "Go" on a Transform must still fail,
  // since methods are looked up on the target's own type.
  void Go() {}
};

struct ErrAsset {
  int iValue = 0;
};
// Has the same field as ErrAsset, so a mix-up of the two can be noticed by the type alone, not by
// an unknown field.
struct OtherAsset {
  int iValue = 0;
};

}  // namespace

// The member names given here are the JSON keys and appear in the error paths. A key that isn't
// listed, such as "iCuont", is reported as an unknown field.
PEL_REGISTER_COMPONENT(ErrProbe) {
  PEL_FIELD(iCount);
  PEL_FIELD(fSpeed);
  PEL_FIELD(v3Offset);
  PEL_FIELD(goRef);
  PEL_FIELD(lmMask);
  PEL_FIELD(crCurve);
  PEL_FIELD(asset);
  PEL_FIELD(eventOnGo);
  PEL_FIELD(mesh);
  PEL_METHOD(Go);
}
PEL_REGISTER_ASSET(ErrAsset) { PEL_FIELD(iValue); }
PEL_REGISTER_ASSET(OtherAsset) { PEL_FIELD(iValue); }

namespace pel {
namespace {

// One broken input. The files are name and text pairs, written to a folder of the case's own.
struct ErrorCase {
  const char* kind;
  std::vector<std::pair<std::string, std::string>> files;  // a.json is loaded
  std::string message;                                     // the whole message starts with this
};

// A valid template; one case also uses it as a file that exists but is not a mesh.
const std::string kOk = R"({ "components": [ { "type": "ErrProbe" } ] })";

// Columns start at 1: in the first case the second line has "components" in columns 3 to 14, the
// colon at 15, the bracket at 17 and the stray brace at 19. The integer cases are values that
// would wrap into plausible ints: 4294967296 to 0, -2147483649 to 2147483647, and
// 18446744073709551615 to -1. Where a second file is at fault, the message names that file first
// and then the place that needed it; a type mismatch is instead reported at the reference.
const ErrorCase kCases[] = {
    {"bad JSON", {{"a.json", "{ \"name\": \"A\",\n  \"components\": [ }"}},
     "[content] a.json: line 2, column 19: syntax error while parsing value"},
    // The JSON library refuses numbers beyond a double; the line and column say where.
    {"number beyond a double",
     {{"a.json", "{ \"components\": [\n  { \"type\": \"ErrProbe\", \"fSpeed\": 1e400 } ] }"}},
     "[content] a.json: line 2, column 35: expected a number within a double's range, got 1e400"},
    {"negative number beyond a double",
     {{"a.json", "{ \"transform\": { \"position\": [0, -1e999, 0] } }"}},
     "[content] a.json: line 1, column 34: expected a number within a double's range, got -1e999"},
    {"number beyond a double before a syntax error",
     {{"a.json", "{ \"components\": [ { \"type\": \"ErrProbe\", \"iCount\": 32e321e } ] }"}},
     "[content] a.json: line 1, column 51: expected a number within a double's range, got 32e321"},
    {"number beyond a double in a referenced file",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "asset": "@b" } ] })"},
      {"b.json", R"({ "type": "ErrAsset", "iValue": 1e309 })"}},
     "[content] b.json: line 1, column 33: expected a number within a double's range, got 1e309 (needed by a.json: components[0].asset)"},
    // Numbers that parse but do not fit the field are errors, not infinities or wrapped ints.
    {"float field beyond a float",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "fSpeed": 3.5e38 } ] })"}},
     "[content] a.json: components[0].fSpeed: expected a number that fits a float"},
    {"negative float field beyond a float",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "fSpeed": -1e300 } ] })"}},
     "[content] a.json: components[0].fSpeed: expected a number that fits a float"},
    {"vector element beyond a float",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "v3Offset": [0, 0, 1e39] } ] })"}},
     "[content] a.json: components[0].v3Offset[2]: expected a number that fits a float"},
    {"transform scale beyond a float",
     {{"a.json", R"({ "transform": { "scale": [1, 4e38, 1] } })"}},
     "[content] a.json: transform.scale[1]: expected a number that fits a float"},
    {"curve key beyond a float",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "crCurve": [[0, 0], [1, 5e38]] } ] })"}},
     "[content] a.json: components[0].crCurve[1][1]: expected a number that fits a float"},
    {"int field beyond 32 bits",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "iCount": 4294967296 } ] })"}},
     "[content] a.json: components[0].iCount: expected an int from -2147483648 to 2147483647"},
    {"int field just beyond 32 bits",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "iCount": -2147483649 } ] })"}},
     "[content] a.json: components[0].iCount: expected an int from -2147483648 to 2147483647"},
    {"int field beyond 64 bits",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "iCount": 18446744073709551615 } ] })"}},
     "[content] a.json: components[0].iCount: expected an int in range"},
    {"mesh radius beyond a float",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "mesh": { "kit": "cylinder", "radius": 1e39 } } ] })"}},
     "[content] a.json: components[0].mesh.radius: expected a number above 0 and up to 1000"},
    {"layer beyond 64 bits",
     {{"a.json", R"({ "layer": 18446744073709551615 })"}},
     "[content] a.json: layer: expected a layer number 0..31"},
    {"unknown type",
     {{"a.json", R"({ "children": [ { "components": [ { "type": "NoSuchThing" } ] } ] })"}},
     "[content] a.json: children[0].components[0].type: expected a registered component type, not \"NoSuchThing\""},
    {"unknown field",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe" }, { "type": "ErrProbe", "iCuont": 1 } ] })"}},
     "[content] a.json: components[1].iCuont: unknown field of ErrProbe"},
    {"unknown object key", {{"a.json", R"({ "childs": [] })"}}, "[content] a.json: childs: unknown key"},
    {"wrong value type",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "iCount": "three" } ] })"}},
     "[content] a.json: components[0].iCount: expected an int"},
    {"wrong value type in a transform",
     {{"a.json", R"({ "transform": { "position": [1, 2] } })"}},
     "[content] a.json: transform.position: expected [x, y, z]"},
    {"unknown layer name",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "lmMask": ["Building", "Lava"] } ] })"}},
     "[content] a.json: components[0].lmMask[1]: expected a layer name from layers.json, not \"Lava\""},
    {"curve keys out of order",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "crCurve": [[1, 0], [0, 1]] } ] })"}},
     "[content] a.json: components[0].crCurve[1]: expected keys in time order"},
    {"missing file",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "goRef": "@prefabs/nothere" } ] })"}},
     "[content] prefabs/nothere.json: missing file (needed by a.json: components[0].goRef)"},
    {"error inside a referenced file",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "goRef": "@b" } ] })"},
      {"b.json", R"({ "components": [ { "type": "ErrProbe", "iCount": 1.5 } ] })"}},
     "[content] b.json: components[0].iCount: expected an int (needed by a.json: components[0].goRef)"},
    {"path outside the content folder",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "goRef": "@../a" } ] })"}},
     "[content] a.json: components[0].goRef: expected a path inside the content folder, not \"@../a\""},
    {"asset of the wrong type",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "asset": "@other" } ] })"},
      {"other.json", R"({ "type": "OtherAsset", "iValue": 1 })"}},
     "[content] a.json: components[0].asset: expected a ErrAsset asset, other.json is a OtherAsset"},
    {"unknown mesh kit",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "mesh": { "kit": "nosuchkit" } } ] })"}},
     "[content] a.json: components[0].mesh"},
    {"mesh file that is not a mesh",
     {{"a.json", R"({ "components": [ { "type": "ErrProbe", "mesh": "@b" } ] })"}, {"b.json", kOk}},
     "[content] a.json: components[0].mesh: expected a mesh file, b.json is not one"},
    {"unresolved reference",
     {{"a.json", R"({ "children": [ { "id": "x" } ], "components": [ { "type": "ErrProbe", "goRef": "#y" } ] })"}},
     "[content] a.json: components[0].goRef: unresolved reference \"#y\": no object with id \"y\" in this file"},
    {"unresolved component reference",
     {{"a.json", R"({ "id": "r", "components": [ { "type": "ErrProbe", "eventOnGo": [ { "target": "#r/Transform", "method": "Go" } ] } ] })"}},
     "[content] a.json: components[0].eventOnGo[0].method: expected a method registered on Transform, not \"Go\""},
    {"duplicate id",
     {{"a.json", R"({ "children": [ { "id": "x" }, { "children": [ { "id": "x" } ] } ] })"}},
     "[content] a.json: children[1].children[0].id: duplicate id \"x\" (first used at children[0])"},
    {"reference cycle",
     {{"a.json", R"({ "children": [ { "template": "@b" } ] })"},
      {"b.json", R"({ "components": [ { "type": "ErrProbe" } ], "children": [ { "template": "@a" } ] })"}},
     "[content] b.json: children[0].template: reference cycle: a.json -> b.json -> a.json"},
};

class ContentErrorsTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Loads the shipped layer names, so that "Building" is accepted and the error falls on "Lava"
    // at lmMask[1]. A failure here keeps the test body from running.
    ASSERT_TRUE(LoadLayerNames(Storage::ContentRoot().string()));
  }
};

TEST_F(ContentErrorsTest, EachKindNamesFilePathAndExpectation) {
  for (const ErrorCase& c : kCases) {
    SCOPED_TRACE(c.kind);
    // Made anew in each round. Its folder is named after the test, so it wipes the files of the
    // case before.
    test::ContentFiles files;
    std::string sub = std::string(c.kind);
    for (char& ch : sub)
      if (ch == ' ') ch = '_';
    for (auto& [f, text] : c.files) files.Write(sub + "/" + f, text);
    // The case's folder is the root, so messages say "a.json" without a prefix. A new database per
    // case also means that nothing cached can hide an error.
    AssetDatabase db(files.root() + "/" + sub);
    auto r = db.LoadTemplate("a");
    // Must be fatal, because the next line reads error(), which needs a failed result.
    ASSERT_FALSE(r);
    // Compares as many characters as the expected message has, so the JSON library's own wording
    // may follow. A shorter error yields a shorter string and fails.
    EXPECT_EQ(r.error().substr(0, c.message.size()), c.message) << r.error();
    // Nothing of the failed load stays: no component of it is alive.
    EXPECT_EQ(ErrProbe::Live(), 0);
  }
}

TEST_F(ContentErrorsTest, AFailedLoadLeavesEarlierLoadsAndCanBeRetriedAfterAFix) {
  test::ContentFiles files;
  files.Write("good.json", kOk);
  // The first component is valid and refers to a loaded template, the second is wrong, so the load
  // fails with part of the file already acceptable.
  files.Write("a.json", R"({ "components": [ { "type": "ErrProbe", "goRef": "@good" }, { "type": "ErrProbe", "iCount": "x" } ] })");
  AssetDatabase db(files.root());
  auto good = db.LoadTemplate("good");
  ASSERT_TRUE(good);
  // The failure must neither destroy the "good" template, which a.json refers to, nor leave the
  // first component behind.
  EXPECT_FALSE(db.LoadTemplate("a"));
  EXPECT_EQ(ErrProbe::Live(), 1);  // the earlier template only
  EXPECT_TRUE(good.value()->IsAlive());
  files.Write("a.json", R"({ "components": [ { "type": "ErrProbe", "goRef": "@good", "iCount": 2 } ] })");
  // Uses the same database on purpose: the earlier failure must not be remembered, and the file
  // must be read again.
  auto fixed = db.LoadTemplate("a");
  ASSERT_TRUE(fixed) << fixed.error();
  // The same pointer as before shows that the reference was filled from the cache and not by
  // loading good.json twice.
  EXPECT_EQ(fixed.value()->GetComponent<ErrProbe>()->goRef.get(), good.value());
}

TEST_F(ContentErrorsTest, EveryTruncationOfAFileFailsCleanly) {
  // The outer brace closes with the last character, so each shorter prefix, the empty one
  // included, is incomplete JSON.
  const std::string text =
      R"({ "name": "T", "children": [ { "id": "c" } ], "components": [ { "type": "ErrProbe", "iCount": 3, "goRef": "#c", "crCurve": [[0, 1]] } ] })";
  test::ContentFiles files;
  for (size_t n = 0; n < text.size(); ++n) {
    files.Write("t.json", text.substr(0, n));
    // A new database per length, so that no result carries over from the previous one.
    AssetDatabase db(files.root());
    auto r = db.LoadTemplate("t");
    ASSERT_FALSE(r) << n;
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(r.error().rfind("[content] t.json: ", 0), 0u) << r.error();
    EXPECT_EQ(ErrProbe::Live(), 0);
  }
  files.Write("t.json", text);
  AssetDatabase db(files.root());
  // Proves that the full text is valid, so the failures above come from the cuts and not from a
  // mistake in the text.
  EXPECT_TRUE(db.LoadTemplate("t"));
}

TEST_F(ContentErrorsTest, DeepNestingIsRefusedWithoutRecursingThroughIt) {
  test::ContentFiles files;
  std::string deep;
  // 100000 open brackets: code that recursed once per level could exhaust the stack and take down
  // the whole test program.
  for (int i = 0; i < 100000; ++i) deep += "[";
  files.Write("deep.json", deep);
  AssetDatabase db(files.root());
  auto r = db.LoadTemplate("deep");
  ASSERT_FALSE(r);
  // Checks the file name but leaves the wording of the reason open.
  EXPECT_EQ(r.error().rfind("[content] deep.json: ", 0), 0u) << r.error();
}

}  // namespace
}  // namespace pel
