// Animators playing clips: sampled values on each kind of property, loops, cross-fades, the
// active flag, clip events, the frame step and time modes, templates, and the global random.
#include <vector>

#include "animator_fixture.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace {

// The log is a function-local static, so components created from templates can write to it without
// a pointer back to the test. It outlives a single test, which is why the fixture empties it
// during set-up.
std::vector<std::string>& Calls() {
  static std::vector<std::string> c;
  return c;
}

// Receives clip events and records lifecycle calls of the object it sits on.
class AnimEventProbe : public pel::Component {
 public:
  // Writes the argument into the entry, so an event with intParameter 7 shows up as "Ping 7" and a
  // lost or wrong parameter fails the comparison.
  void Ping(int value) { Calls().push_back("Ping " + std::to_string(value)); }
  void Mark() { Calls().push_back("Mark"); }

 protected:
  // The object's name is part of the entry, so a test can tell whose flag changed. Tests that
  // compare the whole log clear it after adding the probe, so that entries made during set-up do
  // not count.
  void OnEnable() override { Calls().push_back("OnEnable " + gameObject()->name); }
  void OnDisable() override { Calls().push_back("OnDisable " + gameObject()->name); }
};

}  // namespace

// Registration ties the class to the text used in content: clip events name Mark and Ping as their
// "method", and a template names AnimEventProbe as a component type. Renaming one here means
// changing those JSON strings too.
PEL_REGISTER_COMPONENT(AnimEventProbe) {
  PEL_METHOD(Ping);
  PEL_METHOD(Mark);
}

namespace pel {
namespace {

class AnimatorPlayback : public test::AnimatorWorld {
 protected:
  void SetUp() override {
    AnimatorWorld::SetUp();
    Calls().clear();
  }
};

// A single state playing one clip (Hermite keys with tangents) on many kinds of property.
constexpr const char* kCurve = R"([[0, 0.2, 0, 2], [0.5, 0.9, -1, 0.5], [1, 0.4, 0.3, 0]])";

// One clip drives all the properties with the same keys, so a single Update per time point tests
// every kind against one reference value. Body and Panel are created after the animator but before
// its first Update, so the curve paths have to resolve no earlier than that.
TEST_F(AnimatorPlayback, ClipSampledAtAndBetweenKeysEqualsTheCurveOnEveryPropertyKind) {
  // Pairs the path and property written into the JSON with a reader for the same value. The reader
  // takes the root as an argument because the table is built before any of the objects exist.
  struct Prop {
    const char* path;
    const char* property;
    std::function<float(GameObject* root)> read;
  };
  auto child = [](GameObject* root, const char* n) { return root->transform()->Find(n)->gameObject(); };
  // The cast is valid only because Panel is created with a RectTransform further down; creating it
  // with plain Create would make this undefined behaviour.
  auto rect = [child](GameObject* r) { return static_cast<RectTransform*>(child(r, "Panel")->transform()); };
  // Kept by the test as well as given to the renderer, so that after playback it can be compared
  // both by identity and by colour.
  MaterialPtr shared = std::make_shared<Material>();
  shared->color = Color(1, 1, 1, 1);
  std::vector<Prop> props = {
      {"", "localPosition.x", [](GameObject* r) { return r->transform()->localPosition().x; }},
      {"Body", "localPosition.z", [child](GameObject* r) { return child(r, "Body")->transform()->localPosition().z; }},
      {"Body", "localEulerAngles.y",
       [child](GameObject* r) { return child(r, "Body")->transform()->localEulerAngles().y; }},
      {"Body", "localScale.y", [child](GameObject* r) { return child(r, "Body")->transform()->localScale().y; }},
      {"Panel", "anchoredPosition.y", [rect](GameObject* r) { return rect(r)->anchoredPosition().y; }},
      {"Panel", "sizeDelta.x", [rect](GameObject* r) { return rect(r)->sizeDelta().x; }},
      {"Panel", "color.a", [child](GameObject* r) { return child(r, "Panel")->GetComponent<Image>()->color.a; }},
      {"Body", "material.color.g",
       [child](GameObject* r) { return child(r, "Body")->GetComponent<MeshRenderer>()->sharedMaterial()->color.g; }},
      {"Body", "material._EmissionColor.b",
       [child](GameObject* r) {
         return child(r, "Body")->GetComponent<MeshRenderer>()->sharedMaterial()->emissionColor().b;
       }},
  };
  std::string curves;
  // The separator goes in front of every entry except the first, recognised by the string still
  // being empty, because JSON allows no trailing comma.
  for (const Prop& p : props)
    curves += std::string(curves.empty() ? "" : ", ") + R"({ "path": ")" + p.path + R"(", "property": ")" +
              p.property + R"(", "curve": )" + kCurve + " }";
  Write("anim/all.json", R"({ "type": "AnimatorController", "clips": [ { "name": "All", "curves": [ )" + curves +
                             R"( ] } ], "layers": [ { "states": [ { "name": "Play", "clip": "All" } ] } ] })");
  Animator* a = Animate(Controller("all"), "Rig");
  GameObject* root = a->gameObject();
  auto* body = GameObject::Create("Body", root->transform());
  body->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
  auto* panel = GameObject::CreateWith<RectTransform>("Panel", root->transform());
  panel->AddComponent<Image>();

  Curve expected;
  ASSERT_EQ(a->layerCount(), 1);
  float t = 0;
  // These are absolute times while Update takes a difference, so the steps are 0, 0.25, 0.25, 0.3,
  // 0.2 and 0.4. The opening step of 0 samples the very first key, and 1.4 lies beyond the last
  // key at 1, where a clip that does not loop must hold its end.
  for (float next : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f, 1.4f}) {
    a->Update(next - t);
    t = next;
    SCOPED_TRACE("t = " + std::to_string(t));
    // The reference: the same keys through the engine's curve.
    Curve c({{0, 0.2f, 0, 2}, {0.5f, 0.9f, -1, 0.5f}, {1, 0.4f, 0.3f, 0}});
    for (const Prop& p : props) EXPECT_NEAR(p.read(root), c.Evaluate(t), 1e-4) << p.path << " " << p.property;
  }
  // The renderer animates its own copy; the shared material is left alone.
  EXPECT_NE(body->GetComponent<MeshRenderer>()->sharedMaterial(), shared);
  EXPECT_EQ(shared->color, Color(1, 1, 1, 1));
}

// Both clips rise linearly from 0 to 4 over 2 seconds, so they differ only in the loop flag. After
// 2.5 s the looping one has wrapped to 0.5 s and gives x = 1, while the other stays at 4.
TEST_F(AnimatorPlayback, LoopingClipsWrapAndOthersHoldTheirEnd) {
  Write("anim/loops.json", R"({ "type": "AnimatorController",
    "clips": [ { "name": "L", "loop": true, "curves": [ { "property": "localPosition.x", "curve": { "linear": [0, 0, 2, 4] } } ] },
               { "name": "C", "curves": [ { "property": "localPosition.x", "curve": { "linear": [0, 0, 2, 4] } } ] } ],
    "layers": [ { "states": [ { "name": "Looping", "clip": "L" }, { "name": "Clamped", "clip": "C" } ] } ] })");
  Animator* a = Animate(Controller("loops"));
  a->Update(2.5f);
  EXPECT_NEAR(a->transform()->localPosition().x, 1.0f, 1e-4);
  // Normalised time keeps counting finished loops instead of wrapping: 2.5 s over a length of 2 s
  // is 1.25.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-4);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).loop);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f);
  a->Play("Clamped");
  a->Update(2.5f);
  EXPECT_NEAR(a->transform()->localPosition().x, 4.0f, 1e-4);
}

// The first Update only starts the fade and leaves its weight at 0. The next ones bring the
// one-second fade to 0.25 and 0.75, and the last passes 1 and ends it. At 0.25, x is 0 + 0.25 * 10
// = 2.5 and y is 2 + 0.25 * (4 - 2) = 2.5.
TEST_F(AnimatorPlayback, CrossFadeBlendsTheSampledValues) {
  // x goes from A's 0 to B's 10; y only B animates, so it fades from where it stood.
  Write("anim/fade.json", R"({ "type": "AnimatorController", "parameters": [ { "name": "Go", "type": "Trigger" } ],
    "clips": [ { "name": "A", "curves": [ { "property": "localPosition.x", "curve": { "constant": [0, 1, 0] } } ] },
               { "name": "B", "curves": [ { "property": "localPosition.x", "curve": { "constant": [0, 1, 10] } },
                                          { "property": "localPosition.y", "curve": { "constant": [0, 1, 4] } } ] } ],
    "layers": [ { "states": [ { "name": "A", "clip": "A", "transitions": [ { "to": "B", "duration": 1, "conditions": [ { "parameter": "Go" } ] } ] },
                              { "name": "B", "clip": "B" } ] } ] })");
  Animator* a = Animate(Controller("fade"));
  // The 5 in x must vanish at once because A animates x, whereas the 2 in y has to survive as the
  // starting point of the fade, since A has no curve for it.
  a->transform()->SetLocalPosition({5, 2, 0});
  a->SetTrigger("Go");
  a->Update(0.1f);
  EXPECT_NEAR(a->transform()->localPosition().x, 0, 1e-4);
  EXPECT_NEAR(a->transform()->localPosition().y, 2, 1e-4);
  a->Update(0.25f);
  EXPECT_NEAR(a->transform()->localPosition().x, 2.5f, 1e-4);
  EXPECT_NEAR(a->transform()->localPosition().y, 2.5f, 1e-4);
  EXPECT_TRUE(a->IsInTransition(0));
  a->Update(0.5f);
  EXPECT_NEAR(a->transform()->localPosition().x, 7.5f, 1e-4);
  // Fade time is now 0.25 + 0.5 + 0.3 = 1.05 s, just past the duration, so B becomes the current
  // state and its values apply in full.
  a->Update(0.3f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_NEAR(a->transform()->localPosition().x, 10, 1e-4);
  EXPECT_NEAR(a->transform()->localPosition().y, 4, 1e-4);
}

TEST_F(AnimatorPlayback, ActiveTrackTogglesTheObjectWithItsLifecycleCalls) {
  // Stepped: the flag holds each key's value until the next key (a smooth curve would have
  // dropped below one half at 0.3 s).
  Write("anim/blink.json", R"({ "type": "AnimatorController",
    "clips": [ { "name": "Blink", "curves": [ { "path": "Lamp", "property": "active", "curve": [[0, 1], [0.5, 0], [1, 1]] } ] } ],
    "layers": [ { "states": [ { "name": "Blink", "clip": "Blink" } ] } ] })");
  Animator* a = Animate(Controller("blink"));
  auto* lamp = GameObject::Create("Lamp", a->transform());
  lamp->AddComponent<AnimEventProbe>();
  // Drops whatever was recorded while the probe was being added, so that the comparisons below see
  // only calls caused by the clip.
  Calls().clear();
  a->Update(0.3f);
  EXPECT_TRUE(lamp->activeSelf());
  a->Update(0.3f);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(Calls(), std::vector<std::string>{"OnDisable Lamp"});
  // At 0.9 s the flag is still 0, as it was at 0.6 s. Sampling the same value again must not
  // produce a second OnDisable, which the full log comparison at the end confirms.
  a->Update(0.3f);
  EXPECT_FALSE(lamp->activeSelf());
  a->Update(0.2f);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDisable Lamp", "OnEnable Lamp"}));
}

// An event fires when playback passes its time, and time 0 counts as passed by the first step. The
// clock goes 0.1 (Mark), 0.4 (nothing new), 0.6 (Ping), 1.6 (both again). The clip has no curves,
// so its length is given explicitly.
TEST_F(AnimatorPlayback, ClipEventsCallMethodsOncePerPassWithTheirParameter) {
  Write("anim/events.json", R"({ "type": "AnimatorController",
    "clips": [ { "name": "Tick", "loop": true, "length": 1,
                 "events": [ { "time": 0, "method": "Mark" }, { "time": 0.5, "method": "Ping", "intParameter": 7 } ] } ],
    "layers": [ { "states": [ { "name": "Tick", "clip": "Tick" } ] } ] })");
  Animator* a = Animate(Controller("events"));
  // The probe sits on the animator's own object, which is where the clip's events are delivered.
  a->gameObject()->AddComponent<AnimEventProbe>();
  Calls().clear();
  a->Update(0.1f);
  EXPECT_EQ(Calls(), std::vector<std::string>{"Mark"});
  a->Update(0.3f);
  EXPECT_EQ(Calls().size(), 1u);
  a->Update(0.2f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Mark", "Ping 7"}));
  a->Update(1.0f);  // 0.6 -> 1.6 passes the start of the second loop and its middle
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Mark", "Ping 7", "Mark", "Ping 7"}));
}

// Sets the bool in Update of frame 2 and records the animator's state in Update and LateUpdate.
class StateWatcher : public Component {
 public:
  // Not owned, and dereferenced without a check in each callback, so the test must set it before
  // the first Step.
  Animator* animator = nullptr;
  std::vector<std::string> seen;

 protected:
  void Update() override {
    // The bool is set before this frame's entry is recorded, yet the entry still reads "U2 Idle":
    // setting a parameter does not change the state by itself, the animator's own step does that
    // later in the frame.
    if (Time::frameCount == 2) animator->SetBool("Open", true);
    seen.push_back("U" + std::to_string(Time::frameCount) + " " + animator->GetCurrentAnimatorStateInfo(0).name);
  }
  void LateUpdate() override {
    seen.push_back("L" + std::to_string(Time::frameCount) + " " + animator->GetCurrentAnimatorStateInfo(0).name);
  }
};

// Rise moves y from 0 to 1 in one second, so y can be read directly as the seconds Opened has
// played. Idle has no clip and leaves y alone, and Opened has no transition out, so clearing the
// bool does not lead back to Idle.
constexpr const char* kOpenClose = R"({ "type": "AnimatorController", "parameters": [ { "name": "Open", "type": "Bool" } ],
  "clips": [ { "name": "Rise", "curves": [ { "property": "localPosition.y", "curve": { "linear": [0, 0, 1, 1] } } ] } ],
  "layers": [ { "states": [ { "name": "Idle", "transitions": [ { "to": "Opened", "conditions": [ { "parameter": "Open" } ] } ] },
                            { "name": "Opened", "clip": "Rise" } ] } ] })";

TEST_F(AnimatorPlayback, FrameStepRunsBetweenUpdateAndLateUpdateAndShowsTheNewStateAtOnce) {
  Write("anim/open.json", kOpenClose);
  Animator* a = Animate(Controller("open"));
  auto* w = a->gameObject()->AddComponent<StateWatcher>();
  w->animator = a;
  // Frames are numbered from 0, so four steps cover 0 to 3: two before the bool is set, the one
  // that sets it, and one in which the clip advances.
  Step(4);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"U0 Idle", "L0 Idle", "U1 Idle", "L1 Idle", "U2 Idle", "L2 Opened",
                                               "U3 Opened", "L3 Opened"}));
  // Entered in frame 2 at time 0, advanced by one step in frame 3.
  EXPECT_NEAR(a->transform()->localPosition().y, Time::fixedStep, 1e-5);
}

// Two animators share one controller and differ only in update mode, so any difference in their
// heights comes from how each one measures time.
TEST_F(AnimatorPlayback, ScaledTimeStopsAtTimeScaleZeroAndUnscaledTimeRuns) {
  Write("anim/open.json", kOpenClose);
  auto controller = Controller("open");
  Animator* scaled = Animate(controller, "Scaled");
  Animator* unscaled = Animate(controller, "Unscaled");
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  scaled->Play("Opened");
  unscaled->Play("Opened");
  Step(1);
  Time::timeScale = 0;
  Step(1);  // this frame's step was fixed before the scale changed
  // The baselines are read only after that extra step, because the scaled animator may still have
  // moved during it.
  float ys = scaled->transform()->localPosition().y, yu = unscaled->transform()->localPosition().y;
  // The total number of steps has to stay below the one-second length of Rise. Past its end y
  // would hold at 1 and the expected sum would no longer match.
  Step(30);
  EXPECT_FLOAT_EQ(scaled->transform()->localPosition().y, ys);
  EXPECT_NEAR(unscaled->transform()->localPosition().y, yu + 30 * Time::fixedStep, 1e-4);
  // The factor 2 in the last check comes from this speed, not from the number of frames: of the
  // two steps below only the second moves the scaled animator, by 2 * fixedStep.
  scaled->speed = 2;
  Time::timeScale = 1;
  Step(2);
  EXPECT_NEAR(scaled->transform()->localPosition().y, ys + 2 * Time::fixedStep, 1e-4) << "one frame still at scale 0";
}

// Disabling the component and deactivating its object are checked separately. Disabling right
// after Play leaves y at 0, and switching back on discards the state chosen by Play.
TEST_F(AnimatorPlayback, DisabledOrInactiveAnimatorsStandStill) {
  Write("anim/open.json", kOpenClose);
  Animator* a = Animate(Controller("open"));
  a->Play("Opened");
  a->SetEnabled(false);
  Step(3);
  EXPECT_EQ(a->transform()->localPosition().y, 0);
  a->SetEnabled(true);  // back at the entry state
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  a->SetBool("Open", true);
  // The first step enters Opened at time 0 and the second advances it, hence a height of one
  // fixedStep. Deactivating the object afterwards must keep that height, not return it to 0.
  Step(2);
  EXPECT_NEAR(a->transform()->localPosition().y, Time::fixedStep, 1e-5);
  a->gameObject()->SetActive(false);
  Step(3);
  EXPECT_NEAR(a->transform()->localPosition().y, Time::fixedStep, 1e-5);
}

// Two doors from one template share the controller asset but must keep their own parameters and
// state, so opening the first leaves the second in Idle.
TEST_F(AnimatorPlayback, AuthoredAnimatorsInTemplatesRunApartAndLeaveRandomAlone) {
  Write("anim/open.json", kOpenClose);
  Write("anim/ticks.json", R"({ "type": "AnimatorController", "parameters": [ { "name": "Go", "type": "Trigger" } ],
    "clips": [ { "name": "T", "loop": true, "length": 0.1, "events": [ { "time": 0.05, "method": "Mark" } ],
                 "curves": [ { "path": "Lamp", "property": "active", "curve": [[0, 1], [0.05, 0]] } ] } ],
    "layers": [ { "states": [ { "name": "Wait", "transitions": [ { "to": "T", "duration": 0.2, "conditions": [ { "parameter": "Go" } ] } ] },
                              { "name": "T", "clip": "T" } ] } ] })");
  Write("door.json", R"({ "name": "Door", "components": [
      { "type": "Animator", "controller": "@anim/open", "updateMode": "UnscaledTime", "speed": 2 } ],
      "children": [ { "name": "Lamp" } ] })");
  Write("ticker.json", R"({ "name": "Ticker", "components": [ { "type": "Animator", "controller": "@anim/ticks" },
      { "type": "AnimEventProbe" } ], "children": [ { "name": "Lamp" } ] })");
  auto door = db().LoadTemplate("door");
  auto ticker = db().LoadTemplate("ticker");
  ASSERT_TRUE(door) << door.error();
  ASSERT_TRUE(ticker) << ticker.error();
  // The state is captured after loading and before instantiating, so the final comparison covers
  // creating the objects as well as ten frames of transitions, fades and events.
  Random::InitState(1234);
  const Random::State before = Random::GetState();

  Animator* first = Instantiate(door.value())->GetComponent<Animator>();
  Animator* second = Instantiate(door.value())->GetComponent<Animator>();
  Animator* tick = Instantiate(ticker.value())->GetComponent<Animator>();
  ASSERT_TRUE(first && second && tick);
  EXPECT_EQ(first->updateMode, AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(first->controller, second->controller) << "the controller asset is shared";
  first->SetBool("Open", true);
  tick->SetTrigger("Go");
  Step(10);
  EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("Opened"));
  EXPECT_TRUE(second->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Of the ten steps the first only enters Opened at time 0. The other nine each advance by
  // fixedStep times the speed of 2 set in the template, which gives 2 * 9 * fixedStep.
  EXPECT_NEAR(first->transform()->localPosition().y, 2 * 9 * Time::fixedStep, 1e-4);
  EXPECT_FALSE(Calls().empty()) << "the ticker's events ran";
  EXPECT_EQ(Random::GetState(), before);
}

// The json text holds only the members that follow "type" in the controller object, and message is
// a fragment that the load error must contain. The name becomes part of the test's name, so it
// must be unique and use only characters GoogleTest accepts there.
struct BrokenCase {
  const char* name;
  const char* json;
  const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings in the GoogleTest base class, so only the parameter interface is
// added; deriving from TestWithParam would bring in that base a second time.
class BrokenControllers : public test::AnimatorWorld, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenControllers, FailToLoadSayingWhere) {
  Write("anim/broken.json", std::string(R"({ "type": "AnimatorController", )") + GetParam().json + " }");
  LogCapture quiet;
  // Loads through the database directly, because the fixture's Controller helper reports a failed
  // load as a test failure, and here failing is the expected result.
  auto c = db().Load<AnimatorController>("anim/broken");
  ASSERT_FALSE(c);
  // The file name and the message are searched for separately, so the wording between them may
  // change without breaking the cases.
  EXPECT_NE(c.error().find("anim/broken.json"), std::string::npos) << c.error();
  EXPECT_NE(c.error().find(GetParam().message), std::string::npos) << c.error();
}

// Each case breaks one rule and keeps the rest of the controller valid, since a second mistake
// could be reported in place of the intended one. Most messages include the indexed JSON path, so
// the reported position is tested too. "position.q" is not a known property at all, while
// "color.x" is a known property with a wrong channel, and the two must give different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenControllers,
    ::testing::Values(
        BrokenCase{"NoLayers", R"("layers": [])", "layers: expected at least one layer"},
        BrokenCase{"UnknownDestination",
                   R"("layers": [ { "states": [ { "name": "A", "transitions": [ { "to": "B", "hasExitTime": true } ] } ] } ])",
                   "layers[0].states[0].transitions[0].to: no state \"B\""},
        BrokenCase{"UnknownParameter",
                   R"("layers": [ { "states": [ { "name": "A" } ], "anyStateTransitions": [ { "to": "A", "conditions": [ { "parameter": "P" } ] } ] } ])",
                   "anyStateTransitions[0].conditions[0].parameter: no parameter \"P\""},
        BrokenCase{"ModeDoesNotFitTheType",
                   R"("parameters": [ { "name": "T", "type": "Trigger" } ],
                      "layers": [ { "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "T", "mode": "IfNot" } ] } ] } ] } ])",
                   "conditions[0].mode"},
        BrokenCase{"TransitionThatWouldAlwaysFire",
                   R"("layers": [ { "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] } ])",
                   "needs conditions or an exit time"},
        BrokenCase{"UnknownClip", R"("layers": [ { "states": [ { "name": "A", "clip": "Nope" } ] } ])",
                   "layers[0].states[0].clip: no clip \"Nope\""},
        BrokenCase{"DuplicateState", R"("layers": [ { "states": [ { "name": "A" }, { "name": "A" } ] } ])",
                   "duplicate state \"A\""},
        BrokenCase{"UnknownEntry", R"("layers": [ { "entry": "Z", "states": [ { "name": "A" } ] } ])",
                   "layers[0].entry: no state \"Z\""},
        BrokenCase{"UnknownProperty",
                   R"("clips": [ { "name": "C", "curves": [ { "property": "position.q", "curve": [[0, 1]] } ] } ],
                      "layers": [ { "states": [ { "name": "A" } ] } ])",
                   "clips[0].curves[0].property: expected an animatable property"},
        BrokenCase{"BadChannel",
                   R"("clips": [ { "name": "C", "curves": [ { "property": "color.x", "curve": [[0, 1]] } ] } ],
                      "layers": [ { "states": [ { "name": "A" } ] } ])",
                   "expected a channel of color"},
        BrokenCase{"UnknownModeName",
                   R"("parameters": [ { "name": "B", "type": "Boolean" } ], "layers": [ { "states": [ { "name": "A" } ] } ])",
                   "parameters[0].type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pel
