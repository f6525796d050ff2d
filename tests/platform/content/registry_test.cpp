// Registry: registration blocks, field reading through the codecs, base types, enums, methods.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/registry.h"
#include "support/plain_read_context.h"
#include "support/world.h"

namespace {

// Registers a few small types, fills them from JSON through their TypeInfo, and calls their
// methods by name through an EventHook. The registration blocks run at file scope, so the tests
// find the types by name or by typeid. ReadRecord then walks the JSON and leaves its first error
// in the read context, with the path to the faulty value. The enum's values have a gap, so that a
// number in JSON can be told apart from a position in the list.
enum class Mood { Calm = 0, Busy = 3 };

struct Row {
  int iScore = 0;
  std::vector<float> lfWeights;
};

// The registered fields cover an int, an enum and a list of records. strLast has no PEL_FIELD; in
// these tests it changes through Say.
class Counter : public pel::Component {
 public:
  int iCount = 0;
  Mood eMood = Mood::Calm;
  std::vector<Row> liRows;
  std::string strLast;
  void Bump() { ++iCount; }
  void Add(int n) { iCount += n; }
  void Say(const std::string& s) { strLast = s; }
};

class LoudCounter : public Counter {
 public:
  float fVolume = 1;
};

}  // namespace

// The names here are the ones JSON may use, and their order shows in the message "expected one of
// Calm, Busy (Mood)".
PEL_REGISTER_ENUM(Mood) {
  PEL_VALUE(Calm);
  PEL_VALUE(Busy);
}
PEL_REGISTER_RECORD(Row) {
  PEL_FIELD(iScore);
  PEL_FIELD(lfWeights);
}
// The quoted name is what lookups and messages use: the C++ name Counter does not appear in
// "unknown field of TestCounter".
PEL_REGISTER_COMPONENT_AS(Counter, "TestCounter") {
  PEL_FIELD(iCount);
  PEL_FIELD(eMood);
  PEL_FIELD(liRows);
  PEL_METHOD(Bump);
  PEL_METHOD(Add);
  PEL_METHOD(Say);
}
// PEL_BASE makes IsA hold for TestCounter and lets iCount, eMood and liRows be read on a
// LoudCounter without listing them again.
PEL_REGISTER_COMPONENT_AS(LoudCounter, "TestLoudCounter") {
  PEL_BASE(Counter);
  PEL_FIELD(fVolume);
}

namespace pel {
namespace {

// Reads without files: references are not needed by these fields.
using PlainContext = test::PlainReadContext;

using RegistryTest = test::World;

TEST_F(RegistryTest, ReadsFieldsOfDerivedTypeIncludingBaseFields) {
  const TypeInfo* info = Registry::FindByName("TestLoudCounter");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsA(Registry::FindByName("TestCounter")));
  LoudCounter c;
  PlainContext ctx;
  auto j = nlohmann::json::parse(
      R"({"iCount": 4, "eMood": "Busy", "fVolume": 0.25, "liRows": [{"iScore": -2, "lfWeights": [1, 2.5]}]})");
  // componentToSelf turns the component pointer into the pointer to the object that ReadRecord
  // fills.
  ASSERT_TRUE(detail::ReadRecord(info, info->componentToSelf(&c), j, ctx)) << ctx.error();
  EXPECT_EQ(c.iCount, 4);
  EXPECT_EQ(c.eMood, Mood::Busy);
  EXPECT_FLOAT_EQ(c.fVolume, 0.25f);
  ASSERT_EQ(c.liRows.size(), 1u);
  EXPECT_EQ(c.liRows[0].iScore, -2);
  EXPECT_EQ(c.liRows[0].lfWeights, (std::vector<float>{1, 2.5f}));
}

TEST_F(RegistryTest, ErrorsNameThePathAndWhatWasExpected) {
  const TypeInfo* info = Registry::FindByName("TestCounter");
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"iCount": "four"})", "[content] test.json: iCount: expected an int"},
      {R"({"iCount": 1.5})", "[content] test.json: iCount: expected an int"},
      {R"({"eMood": "Angry"})", "[content] test.json: eMood: expected one of Calm, Busy (Mood)"},
      {R"({"liRows": [{"iScore": 1}, {"lfWeights": [1, "x"]}]})",
       "[content] test.json: liRows[1].lfWeights[1]: expected a number"},
      {R"({"liRows": [{"iScroe": 1}]})", "[content] test.json: liRows[0].iScroe: unknown field of Row"},
      {R"({"iCuont": 1})", "[content] test.json: iCuont: unknown field of TestCounter"},
  };
  // A new Counter and context for each case keep one case's error or values out of the next.
  // Indices in the paths count from 0, and 1.5 is refused for an int instead of being cut to 1.
  for (const Case& k : cases) {
    Counter c;
    PlainContext ctx;
    EXPECT_FALSE(detail::ReadRecord(info, info->componentToSelf(&c), nlohmann::json::parse(k.json), ctx));
    EXPECT_EQ(ctx.error(), k.message) << k.json;
  }
}

TEST_F(RegistryTest, EnumsAcceptNumbersAndUnknownTypesAreNotFound) {
  const TypeInfo* info = Registry::FindByName("TestCounter");
  Counter c;
  PlainContext ctx;
  // 3 is the value of Busy, not its place in the list, which would be 1.
  ASSERT_TRUE(detail::ReadRecord(info, &c, nlohmann::json::parse(R"({"eMood": 3})"), ctx));
  EXPECT_EQ(c.eMood, Mood::Busy);
  EXPECT_EQ(Registry::FindByName("NoSuchType"), nullptr);
  EXPECT_EQ(Registry::Find(typeid(Counter)), info);
}

TEST_F(RegistryTest, AuthoredCallsReachRegisteredMethodsThroughBaseTypes) {
  GameObject* go = GameObject::Create("counter");
  auto* c = go->AddComponent<LoudCounter>();
  EventHook<int> hook;
  int seen = 0;
  hook.Add([&](int v) { seen = v; });
  // The target is a LoudCounter, while Bump, Add and Say are registered on its base.
  hook.calls.push_back({Ref<Object>(c), "Bump", {}});
  hook.calls.push_back({Ref<Object>(c), "Add", {}});  // takes the event's argument
  HookArg ten;
  ten.value = 10;
  hook.calls.push_back({Ref<Object>(c), "Add", ten});
  HookArg text;
  text.value = std::string("hi");
  hook.calls.push_back({Ref<Object>(c), "Say", text});
  hook.calls.push_back({Ref<Object>(go), "SetActive", {}});  // bool needed: skipped with a warning
  LogCapture log;
  hook.Invoke(5);
  EXPECT_EQ(seen, 5);
  // Bump adds 1, the Add without a stored argument takes the event's 5, and the other Add uses its
  // stored 10 in place of the event's value.
  EXPECT_EQ(c->iCount, 1 + 5 + 10);
  EXPECT_EQ(c->strLast, "hi");
  // The skipped SetActive must not have run with the int 5 turned into a bool.
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(log.Contains("SetActive"));
  DestroyImmediate(go);
  // The calls still hold their Refs to the destroyed object, yet the listener added in code runs
  // and sets seen to 1.
  hook.Invoke(1);  // a gone target is skipped
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace pel
