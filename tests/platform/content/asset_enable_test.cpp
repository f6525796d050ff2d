// Assets' OnEnable and OnDisable from the asset database: after a load succeeds, never for a
// failed load or a check, dependencies first, and OnDisable when the database forgets them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/structure_id_translator.h"
#include "platform/content/asset_database.h"
#include "platform/content/content_files.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "support/world.h"

namespace {

// Follows the enable and disable hooks through a probe asset that writes each call into this
// shared list. The tests write JSON files, load them through an AssetDatabase and compare the
// list, emptying it between steps; the fixture empties it before each test. Where the end of the
// database matters, it lives in an inner block, so its destructor has run before the last check.
// The final test watches the same hooks from outside, through the static singleton of
// StructureIDTranslator.
std::vector<std::string>& Calls() {
  static std::vector<std::string> c;
  return c;
}

// Records its enable calls with the value its fields held by then.
struct EnableProbeAsset {
  std::string strName;
  int iValue = 0;
  // A reference such as "@b" in the JSON fills this, which makes the other asset a dependency.
  std::shared_ptr<EnableProbeAsset> next;
  void OnEnable() { Calls().push_back("enable " + strName + " " + std::to_string(iValue)); }
  void OnDisable() { Calls().push_back("disable " + strName); }
};

}  // namespace

// The names listed here are the keys the JSON files use.
PEL_REGISTER_ASSET(EnableProbeAsset) {
  PEL_FIELD(strName);
  PEL_FIELD(iValue);
  PEL_FIELD(next);
}

namespace pel {
namespace {

class AssetEnableTest : public test::World {
 protected:
  void SetUp() override {
    World::SetUp();
    Calls().clear();
    files.Write("layers.json", R"({ "layers": { "0": "Default" } })");
  }
  test::ContentFiles files;
};

TEST_F(AssetEnableTest, LoadsEnableOnceDependenciesFirstAndForgettingDisables) {
  files.Write("a.json", R"({ "type": "EnableProbeAsset", "strName": "a", "iValue": 1, "next": "@b" })");
  files.Write("b.json", R"({ "type": "EnableProbeAsset", "strName": "b", "iValue": 2 })");
  {
    AssetDatabase db(files.root());
    auto a = db.Load<EnableProbeAsset>("a");
    ASSERT_TRUE(a) << a.error();
    // Loading a brings in b, which is enabled first and with its value 2 already read.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"enable b 2", "enable a 1"}));
    ASSERT_TRUE(db.Load<EnableProbeAsset>("b"));
    ASSERT_TRUE(db.Load<EnableProbeAsset>("a"));
    EXPECT_EQ(Calls().size(), 2u) << "cached assets are not enabled again";
    Calls().clear();
    // The local result a still refers to its asset here, yet the asset is disabled: what counts is
    // that the database forgets it, not that the object is freed.
    db.Clear();
    // The order of disabling is left open, so the calls are sorted before comparing.
    std::sort(Calls().begin(), Calls().end());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"disable a", "disable b"}));
    Calls().clear();
    ASSERT_TRUE(db.Load<EnableProbeAsset>("b"));
    EXPECT_EQ(Calls(), std::vector<std::string>{"enable b 2"}) << "loaded afresh after Clear";
  }
  EXPECT_EQ(Calls().back(), "disable b") << "the database going away forgets its assets";
}

TEST_F(AssetEnableTest, FailedLoadsAndChecksEnableNothing) {
  // This file is fine in itself; it fails because the asset it refers to has text where a number
  // belongs. Neither may be enabled.
  files.Write("a.json", R"({ "type": "EnableProbeAsset", "strName": "a", "next": "@broken" })");
  files.Write("broken.json", R"({ "type": "EnableProbeAsset", "strName": "broken", "iValue": "x" })");
  files.Write("good.json", R"({ "type": "EnableProbeAsset", "strName": "good", "iValue": 5 })");
  AssetDatabase db(files.root());
  {
    LogCapture quiet;
    EXPECT_FALSE(db.Load<EnableProbeAsset>("a"));
  }
  EXPECT_TRUE(db.CheckFile("good"));
  EXPECT_FALSE(db.CheckFile("a"));
  // The message is only evaluated when the check fails, and then the list has a first entry to
  // show.
  EXPECT_TRUE(Calls().empty()) << Calls().front();
  // What a check loaded is enabled when a real load uses it.
  ASSERT_TRUE(db.Load<EnableProbeAsset>("good"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"enable good 5"});
}

TEST_F(AssetEnableTest, TheStructureTranslatorIsInUseOnceItsFileLoads) {
  files.Write("house.json", R"({ "name": "House", "components": [ { "type": "StructureID", "iID": 3 } ] })");
  // The two lists pair up by position: the house stands for structure ID 3, the same ID its own
  // component carries.
  files.Write("translator.json",
              R"({ "type": "StructureIDTranslator", "liGoStructures": [ "@house" ], "liIStructureIDs": [ 3 ] })");
  {
    AssetDatabase db(files.root());
    EXPECT_TRUE(db.CheckFile("translator"));
    EXPECT_EQ(StructureIDTranslator::singleton, nullptr) << "a check does not put it in use";
    auto t = db.Load<StructureIDTranslator>("translator");
    ASSERT_TRUE(t) << t.error();
    EXPECT_EQ(StructureIDTranslator::singleton, t.value().get());
    auto house = db.LoadTemplate("house");
    ASSERT_TRUE(house);
    // The translator's reference and LoadTemplate yield the same object, not two copies of the
    // house.
    EXPECT_EQ(StructureIDTranslator::GoGetGameObjectFromID(3), house.value());
  }
  EXPECT_EQ(StructureIDTranslator::singleton, nullptr) << "no translator points at a freed table";
}

}  // namespace
}  // namespace pel
