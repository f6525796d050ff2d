// The frame order contract: lifecycle calls, their order and their frame numbers.
#include <string>
#include <vector>

#include "support/world.h"

namespace pel {
namespace {

// Runs small scenes frame by frame and compares the complete list of lifecycle calls with the
// expected one. Recorder components append an entry to this shared log for each call, and their
// hooks let a test create, destroy or move objects in the middle of a call. Step advances the
// frames, and the frame number in each entry shows when the call came. The log is global, so the
// fixture clears it before each test, and some tests clear it again to drop the entries of their
// preparation.
std::vector<std::string> g_log;

// Writes entries such as "A.Awake@0": tag, call and the frame counter at that moment. Between two
// steps the counter already shows the coming frame.
void Rec(const std::string& who, const std::string& what) {
  g_log.push_back(who + "." + what + "@" + std::to_string(Time::frameCount));
}

// Each call is logged before its hook runs, so whatever the hook causes appears after the entry.
// If B's onAwake destroys A, the log reads B.Awake, A.OnDisable, A.OnDestroy.
class Recorder : public Component {
 public:
  // Has to be set before the first lifecycle call, or the entries read "?".
  std::string tag = "?";
  std::function<void(Recorder*)> onUpdate, onLateUpdate, onAwake, onEnable, onDisable;
  // Read once, in Start, so set it before the first Step.
  bool routineOnStart = false;

 protected:
  void Awake() override {
    Rec(tag, "Awake");
    // The hook comes last because it may destroy this very component; no member is used after it.
    if (onAwake) onAwake(this);
  }
  void OnEnable() override {
    Rec(tag, "OnEnable");
    if (onEnable) onEnable(this);
  }
  void Start() override {
    Rec(tag, "Start");
    if (routineOnStart) StartRoutine(Loop());
  }
  void Update() override {
    Rec(tag, "Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override {
    Rec(tag, "LateUpdate");
    if (onLateUpdate) onLateUpdate(this);
  }
  void OnDisable() override {
    Rec(tag, "OnDisable");
    if (onDisable) onDisable(this);
  }
  void OnDestroy() override { Rec(tag, "OnDestroy"); }
  // Waits before it logs, so a routine begun in Start of frame 0 writes its first entry in frame
  // 1, between Update and LateUpdate. The loop has no end of its own.
  Routine Loop() {
    for (;;) {
      co_await Wait::Frame();
      Rec(tag, "Routine");
    }
  }
};

// The tag is set before the component is added, since adding it to an active object calls Awake at
// once. The object takes ownership; the returned pointer is only for use while the object lives.
// Without a parent the object becomes a root.
Recorder* Make(const std::string& tag, Transform* parent = nullptr) {
  auto* go = GameObject::Create(tag, parent);
  auto* r = new Recorder();
  r->tag = tag;
  go->AddComponent(std::unique_ptr<Component>(r));
  return r;
}

class FrameOrder : public test::World {
 protected:
  // Clears the log after the base set-up, so nothing logged until then reaches the test.
  void SetUp() override {
    World::SetUp();
    g_log.clear();
  }
};

// Start and the first Update fall in the same frame, and Start does not come again in frame 1.
TEST_F(FrameOrder, ObjectCreatedBeforeFirstFrame) {
  Recorder* a = Make("A");
  a->routineOnStart = true;
  Step(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake@0", "A.OnEnable@0", "A.Start@0", "A.Update@0",
                                             "A.LateUpdate@0", "A.Update@1", "A.Routine@1", "A.LateUpdate@1"}));
}

struct SpawnCase {
  const char* name;
  // Where the spawner creates B in frame 0.
  enum { InUpdate, InRoutine, InLateUpdate } where;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class Spawner : public Component {
 public:
  // Holds a SpawnCase enumerator as a number: 0 is InUpdate, 1 InRoutine, 2 InLateUpdate. The
  // comparisons below use these numbers, so the order of the enumerators matters.
  int where = 0;
  Routine R() {
    co_await Wait::Frame();
    if (where == 1) Make("B");
  }

 protected:
  void Start() override {
    if (where == 1) StartRoutine(R());
  }
  void Update() override {
    // The frame check limits this to one B; without it, three steps would create three.
    if (where == 0 && Time::frameCount == 0) Make("B");
  }
  void LateUpdate() override {
    if (where == 2 && Time::frameCount == 0) Make("B");
  }
};

class SpawnTiming : public FrameOrder, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnTiming, CreatedObjectWakesAtOnceAndStartsNextFrame) {
  auto* go = GameObject::Create("spawner");
  // Setting this after AddComponent is early enough, because the spawner first reads it in Start,
  // during the first Step. The spawner logs nothing, so the lists hold entries of B alone.
  go->AddComponent<Spawner>()->where = GetParam().where;
  Step(3);
  EXPECT_EQ(g_log, GetParam().expected);
}

// Awake and OnEnable carry the frame in which B is made, Start the one after it, even when B is
// made in Update with the rest of the frame still to come. The last argument builds each test's
// name from the case, so names must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnTiming,
    ::testing::Values(
        SpawnCase{"Update", SpawnCase::InUpdate,
                  {"B.Awake@0", "B.OnEnable@0", "B.Start@1", "B.Update@1", "B.LateUpdate@1", "B.Update@2",
                   "B.LateUpdate@2"}},
        // The routine resumes in frame 1 after the updates, so B's first Update is in frame 2.
        SpawnCase{"Routine", SpawnCase::InRoutine,
                  {"B.Awake@1", "B.OnEnable@1", "B.Start@2", "B.Update@2", "B.LateUpdate@2"}},
        SpawnCase{"LateUpdate", SpawnCase::InLateUpdate,
                  {"B.Awake@0", "B.OnEnable@0", "B.Start@1", "B.Update@1", "B.LateUpdate@1", "B.Update@2",
                   "B.LateUpdate@2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrder, DestroyIsDeferredToTheEndOfTheFrame) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  // A runs before B, so B is marked for destruction before its own Update of that frame.
  a->onUpdate = [b](Recorder*) {
    if (Time::frameCount == 1) Destroy(b->gameObject());
  };
  Step(1);
  // Drops frame 0, which holds only the usual start of both objects.
  g_log.clear();
  Step(2);
  // B still updates in frame 1 (it comes after A) and is gone from frame 2.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update@1", "B.Update@1", "A.LateUpdate@1", "B.LateUpdate@1",
                                             "B.OnDisable@1", "B.OnDestroy@1", "A.Update@2", "A.LateUpdate@2"}));
}

TEST_F(FrameOrder, DestroyImmediateActsAtOnce) {
  Recorder* a = Make("A");
  Recorder* b = Make("B");
  a->onUpdate = [b](Recorder*) {
    if (Time::frameCount == 1) DestroyImmediate(b->gameObject());
  };
  Step(1);
  g_log.clear();
  Step(1);
  // Unlike with Destroy, B has no Update in frame 1: it is gone before the walk reaches it.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update@1", "B.OnDisable@1", "B.OnDestroy@1", "A.LateUpdate@1"}));
}

// Components A, B and C on one object, added while it is inactive, then activated; one of them
// destroys a component at once in a lifecycle call. No sibling may be skipped by the walk.
struct DestroyInCallbackCase {
  const char* name;
  // Sets the hooks on the three components while the object is still inactive, so even Awake can
  // be hooked.
  std::function<void(Recorder* a, Recorder* b, Recorder* c)> arm;
  // What the test does to the whole object between its two frames; the OnDisable cases need it to
  // trigger their hook.
  enum { Nothing, Deactivate, DestroyObject } afterFirstFrame;
  std::vector<std::string> expected;
};
void PrintTo(const DestroyInCallbackCase& c, std::ostream* os) { *os << c.name; }

class DestroyInCallback : public FrameOrder, public ::testing::WithParamInterface<DestroyInCallbackCase> {};

TEST_P(DestroyInCallback, EverySiblingGetsItsCalls) {
  auto* go = GameObject::Create("O");
  // While the object is inactive, adding components wakes none of them, so tags and hooks can
  // still be set afterwards.
  go->SetActive(false);
  std::vector<Recorder*> r;
  for (const char* tag : {"A", "B", "C"}) {
    auto* rec = go->AddComponent<Recorder>();
    rec->tag = tag;
    r.push_back(rec);
  }
  GetParam().arm(r[0], r[1], r[2]);
  // Wakes A, B and C in one walk, each with Awake followed by OnEnable before the next one's turn.
  go->SetActive(true);
  Step(1);
  if (GetParam().afterFirstFrame == DestroyInCallbackCase::Deactivate) go->SetActive(false);
  if (GetParam().afterFirstFrame == DestroyInCallbackCase::DestroyObject) DestroyImmediate(go);
  Step(1);
  EXPECT_EQ(g_log, GetParam().expected);
  // An empty string means that the engine found nothing inconsistent after the destruction.
  EXPECT_EQ(Engine::Validate(), "");
}

// Frame 0 of the cases in which A is already gone: each phase runs for B and C before the next
// phase begins.
const std::vector<std::string> kFirstFrameBC = {"B.Start@0", "C.Start@0", "B.Update@0", "C.Update@0",
                                                "B.LateUpdate@0", "C.LateUpdate@0"};
// Takes the first list by value and appends to that copy, so kFirstFrameBC stays unchanged for the
// other cases.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A component destroyed in its own Awake was never enabled, so it gets OnDestroy without
// OnDisable; destroyed later, it gets both. In the last case B gets its two calls inside A's
// OnDisable, and the walk over the dying object then passes it by: C is disabled next, and B is
// not called a second time.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyInCallback,
    ::testing::Values(
        DestroyInCallbackCase{"SelfInAwake",
                              [](Recorder* a, Recorder*, Recorder*) { a->onAwake = [](Recorder* s) { DestroyImmediate(s); }; },
                              DestroyInCallbackCase::Nothing,
                              Join({"A.Awake@0", "A.OnDestroy@0", "B.Awake@0", "B.OnEnable@0", "C.Awake@0", "C.OnEnable@0"},
                                   Join(kFirstFrameBC, {"B.Update@1", "C.Update@1", "B.LateUpdate@1", "C.LateUpdate@1"}))},
        DestroyInCallbackCase{"OtherInAwake",
                              [](Recorder* a, Recorder* b, Recorder*) { b->onAwake = [a](Recorder*) { DestroyImmediate(a); }; },
                              DestroyInCallbackCase::Nothing,
                              Join({"A.Awake@0", "A.OnEnable@0", "B.Awake@0", "A.OnDisable@0", "A.OnDestroy@0",
                                    "B.OnEnable@0", "C.Awake@0", "C.OnEnable@0"},
                                   Join(kFirstFrameBC, {"B.Update@1", "C.Update@1", "B.LateUpdate@1", "C.LateUpdate@1"}))},
        DestroyInCallbackCase{"SelfInOnEnable",
                              [](Recorder* a, Recorder*, Recorder*) { a->onEnable = [](Recorder* s) { DestroyImmediate(s); }; },
                              DestroyInCallbackCase::Nothing,
                              Join({"A.Awake@0", "A.OnEnable@0", "A.OnDisable@0", "A.OnDestroy@0", "B.Awake@0",
                                    "B.OnEnable@0", "C.Awake@0", "C.OnEnable@0"},
                                   Join(kFirstFrameBC, {"B.Update@1", "C.Update@1", "B.LateUpdate@1", "C.LateUpdate@1"}))},
        // B and C must be disabled too, and update no more on the inactive object.
        DestroyInCallbackCase{"SelfInOnDisable",
                              [](Recorder* a, Recorder*, Recorder*) { a->onDisable = [](Recorder* s) { DestroyImmediate(s); }; },
                              DestroyInCallbackCase::Deactivate,
                              {"A.Awake@0", "A.OnEnable@0", "B.Awake@0", "B.OnEnable@0", "C.Awake@0", "C.OnEnable@0",
                               "A.Start@0", "B.Start@0", "C.Start@0", "A.Update@0", "B.Update@0", "C.Update@0",
                               "A.LateUpdate@0", "B.LateUpdate@0", "C.LateUpdate@0", "A.OnDisable@1", "A.OnDestroy@1",
                               "B.OnDisable@1", "C.OnDisable@1"}},
        DestroyInCallbackCase{"LaterSiblingInOnDisableOfADyingObject",
                              [](Recorder* a, Recorder* b, Recorder*) { a->onDisable = [b](Recorder*) { DestroyImmediate(b); }; },
                              DestroyInCallbackCase::DestroyObject,
                              {"A.Awake@0", "A.OnEnable@0", "B.Awake@0", "B.OnEnable@0", "C.Awake@0", "C.OnEnable@0",
                               "A.Start@0", "B.Start@0", "C.Start@0", "A.Update@0", "B.Update@0", "C.Update@0",
                               "A.LateUpdate@0", "B.LateUpdate@0", "C.LateUpdate@0", "A.OnDisable@1", "B.OnDisable@1",
                               "B.OnDestroy@1", "C.OnDisable@1", "A.OnDestroy@1", "C.OnDestroy@1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Moved out of a hierarchy while it is destroyed (in OnDisable or OnDestroy): it had its
// calls as part of the tree, so it goes with it instead of lingering half dead.
TEST_F(FrameOrder, ObjectMovedOutOfADyingHierarchyIsDestroyedWithIt) {
  for (bool inOwnCallback : {false, true}) {
    SCOPED_TRACE(inOwnCallback ? "moved in its own OnDisable" : "moved in the parent's OnDisable");
    // Both passes share one test, so the world starts afresh and the frame count returns to 0; the
    // expected "@1" holds for each.
    Engine::Reset();
    g_log.clear();
    Recorder* p = Make("P");
    Recorder* c = Make("C", p->transform());
    Make("G", c->transform());
    auto* keeper = GameObject::Create("Keeper");
    Recorder* mover = inOwnCallback ? c : p;
    // The move happens either in C's own OnDisable or in P's, which comes when C and G have had
    // all their calls.
    mover->onDisable = [c, keeper](Recorder*) { c->transform()->SetParent(keeper->transform()); };
    Ref<GameObject> rc(c->gameObject());
    Step(1);
    g_log.clear();
    DestroyImmediate(p->gameObject());
    EXPECT_FALSE(rc);
    // C must not survive under its new parent, although that parent is not being destroyed.
    EXPECT_EQ(keeper->transform()->childCount(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"G.OnDisable@1", "G.OnDestroy@1", "C.OnDisable@1", "C.OnDestroy@1",
                                               "P.OnDisable@1", "P.OnDestroy@1"}));
    Step(1);
    EXPECT_EQ(Engine::Validate(), "");
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 0u);
  }
}

TEST_F(FrameOrder, DestroyOutsideAFrameWaitsForTheEndOfTheNextOne) {
  Recorder* a = Make("A");
  Ref<GameObject> ra(a->gameObject());
  // Called before any frame has run, so A still gets its whole frame 0 before it is disabled and
  // destroyed at the end of it.
  Destroy(a->gameObject());
  EXPECT_TRUE(ra);
  Step(1);
  EXPECT_FALSE(ra);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake@0", "A.OnEnable@0", "A.Start@0", "A.Update@0", "A.LateUpdate@0",
                                             "A.OnDisable@0", "A.OnDestroy@0"}));
}

TEST_F(FrameOrder, HierarchyDestroysChildrenFirstAndWakesParentsFirst) {
  Recorder* p = Make("P");
  Make("C", p->transform());
  Step(1);
  DestroyImmediate(p->gameObject());
  // Waking, starting and updating go from parent to child. Destruction goes the other way, and C
  // finishes both of its calls before P gets its first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"P.Awake@0", "P.OnEnable@0", "C.Awake@0", "C.OnEnable@0",
                                             "P.Start@0", "C.Start@0", "P.Update@0", "C.Update@0",
                                             "P.LateUpdate@0", "C.LateUpdate@0", "C.OnDisable@1",
                                             "C.OnDestroy@1", "P.OnDisable@1", "P.OnDestroy@1"}));
}

TEST_F(FrameOrder, InactiveObjectsWakeWhenActivated) {
  auto* parent = GameObject::Create("parent");
  parent->SetActive(false);
  // The object itself is active but its parent is not, and that is enough to hold back Awake.
  Recorder* c = Make("C", parent->transform());
  Step(1);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  parent->SetActive(true);
  Step(1);
  parent->SetActive(false);
  // SetActive(false) comes after two steps, so the counter reads 2 although C last updated in
  // frame 1.
  EXPECT_EQ(g_log, (std::vector<std::string>{"C.Awake@1", "C.OnEnable@1", "C.Start@1", "C.Update@1",
                                             "C.LateUpdate@1", "C.OnDisable@2"}));
}

TEST_F(FrameOrder, DisabledComponentSkipsUpdateAndStartsOnlyOnce) {
  Recorder* a = Make("A");
  Step(1);
  a->SetEnabled(false);
  Step(1);
  a->SetEnabled(true);
  Step(1);
  // Enabling again calls OnEnable but no second Start, and nothing runs in frame 1 after the
  // OnDisable.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Awake@0", "A.OnEnable@0", "A.Start@0", "A.Update@0",
                                             "A.LateUpdate@0", "A.OnDisable@1", "A.OnEnable@2", "A.Update@2",
                                             "A.LateUpdate@2"}));
}

TEST_F(FrameOrder, TemplatesGetNoLifecycleUntilAttached) {
  auto* t = GameObject::CreateDetached("tmpl");
  auto* r = new Recorder();
  r->tag = "T";
  t->AddComponent(std::unique_ptr<Component>(r));
  Step(1);
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
  // Attaching wakes the object within this call, with no Step needed; Start is not in the log yet.
  // Before this, searches did not find it either.
  t->AttachToScene(nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"T.Awake@1", "T.OnEnable@1"}));
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(FrameOrder, SceneMayChangeWhileWalked) {
  // Each update creates one object and destroys the oldest; nothing is skipped or repeated.
  std::vector<Recorder*> made;
  Recorder* a = Make("A");
  int spawned = 0;
  a->onUpdate = [&](Recorder*) {
    made.push_back(Make("N" + std::to_string(spawned++)));
    if (made.size() > 2) {
      DestroyImmediate(made.front()->gameObject());
      made.erase(made.begin());
    }
  };
  Step(5);
  EXPECT_EQ(spawned, 5);
  // The third, fourth and fifth updates each destroy one object, so 2 of the 5 remain, and A makes
  // 3.
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u);
}

TEST_F(FrameOrder, RefReadsNoneAfterDestruction) {
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p->transform());
  Ref<GameObject> rp(p), rc(c);
  // Refs to a component are watched too, and this one must go empty along with its object.
  Ref<Transform> rt(c->transform());
  Destroy(p);
  EXPECT_TRUE(rp && rc) << "deferred destruction keeps references until the frame ends";
  Step(1);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc) << "objects inside a destroyed hierarchy go too";
  EXPECT_FALSE(rt);
  auto* q = GameObject::Create("q");
  auto* qc = GameObject::Create("qc", q->transform());
  Ref<GameObject> rq(q), rqc(qc);
  // Here the Refs read none right away, for the child as well, with no Step in between.
  DestroyImmediate(q);
  EXPECT_FALSE(rq);
  EXPECT_FALSE(rqc);
  EXPECT_EQ(rq.get(), nullptr);
}

TEST_F(FrameOrder, LookupsRespectInactiveObjects) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", a->transform());
  b->AddComponent<Recorder>();
  a->SetActive(false);
  // Only the parent a is inactive, yet b below it is left out too, unless the argument asks for
  // inactive objects.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  a->SetActive(true);
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
  // The search begins at the object itself, so it gives b's own Transform and not that of a.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

TEST_F(FrameOrder, LoadSceneKeepsDontDestroyOnLoad) {
  SceneManager::RegisterScene(7, "seven", [] { GameObject::Create("fresh"); });
  auto* keep = GameObject::Create("keep");
  auto* drop = GameObject::Create("drop");
  DontDestroyOnLoad(keep);
  Ref<GameObject> rk(keep), rd(drop);
  SceneManager::LoadScene(7);  // outside a frame: at once
  EXPECT_TRUE(rk);
  EXPECT_FALSE(rd);
  // The kept object is alive but not among the new scene's roots, so the one root is the object
  // made by the registered function.
  ASSERT_EQ(SceneManager::GetActiveScene()->roots().size(), 1u);
  EXPECT_EQ(SceneManager::GetActiveScene()->roots()[0]->name, "fresh");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 7);
}

}  // namespace
}  // namespace pel
