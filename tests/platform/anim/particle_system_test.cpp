// Particle systems headless: counts by rate and bursts, play/stop/pause, prewarm, delay, children,
// simulation space, gravity, over-lifetime changes, time scale, stop actions and their own random.
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/content/event_hook.h"
#include "platform/core/core.h"
#include "support/world.h"

namespace pel {
namespace {

// Runs particle systems without a window and judges them by particle counts, positions and state
// flags. Make gives a quiet system, and each test switches on only what it examines. Time reaches
// a system in three ways: Step runs world frames, Simulate restarts a system and runs it for a
// given span, and Advance moves it on from where it is. Expected counts come from rate times
// seconds, with the spans mostly chosen to end between two births so that rounding cannot tip a
// count. Later tests cover parents and children, motion, stop actions and the separation from the
// global random state.
class ParticleSystemTest : public test::World {
 protected:
  /// A system that emits only what a test asks for: no shape, speed 0, long lives, not playing.
  static ParticleSystem* Make(const std::string& name = "Fx", Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);  // configured before it wakes
    auto* ps = go->AddComponent<ParticleSystem>();
    // This has to be off before the object is activated, because activation is what starts a
    // system that plays on awake.
    ps->main.playOnAwake = false;
    go->SetActive(true);
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 100.0f;
    ps->emission.rateOverTime = 0.0f;
    ps->shape.enabled = false;
    return ps;
  }
};

struct CountCase {
  const char* what;
  float rate;
  float lifetime;
  float duration;
  bool loop;
  int maxParticles;
  float seconds;
  int expected;
};

TEST_F(ParticleSystemTest, RateEmitsItsCountOverSimulatedTime) {
  const CountCase cases[] = {
      {"rate 10 for 2.05 s", 10, 100, 5, true, 1000, 2.05f, 20},
      {"lives of 1.05 s keep the last 11", 10, 1.05f, 5, true, 1000, 3.02f, 11},
      {"a looping system emits across cycles", 10, 100, 1, true, 1000, 3.05f, 30},
      {"a one-shot cycle stops emitting at its end", 25, 100, 1, false, 1000, 3, 25},
      {"the maximum caps the count", 100, 100, 5, true, 7, 1, 7},
      {"rate 0 emits nothing", 0, 100, 5, true, 1000, 2, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = c.rate;
    ps->main.startLifetime = c.lifetime;
    ps->main.duration = c.duration;
    ps->main.loop = c.loop;
    ps->main.maxParticles = c.maxParticles;
    ps->Simulate(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
    // Simulate leaves it paused: frames add nothing until Play.
    Step(10);
    EXPECT_EQ(ps->particleCount(), c.expected);
    // A one-shot row may have run past its cycle and ended instead of being paused, so only
    // looping rows must report the paused state.
    EXPECT_TRUE(ps->isPaused() || !c.loop);
  }
}

struct BurstCase {
  const char* what;
  float duration;
  bool loop;
  ParticleBurst burst;
  float seconds;
  int expected;
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesCyclesAndLoops) {
  // Defaults describe a plain burst, one firing with certainty, so each row spells out only what
  // it varies. A cycle count of 0 means repeating without limit.
  auto B = [](float time, float count, int cycles = 1, float interval = 0.01f, float probability = 1) {
    ParticleBurst b;
    b.time = time;
    b.count = count;
    b.cycleCount = cycles;
    b.repeatInterval = interval;
    b.probability = probability;
    return b;
  };
  // Worked rows: three cycles 0.2 s apart fire at 0, 0.2 and 0.4, so 0.3 s has seen two of them,
  // or 10 particles. Endless cycles every 0.25 s fit four times into the 1 s cycle, at 0, 0.25,
  // 0.5 and 0.75, giving 4 times 2, or 8.
  const BurstCase cases[] = {
      {"a burst at 0 fires at once", 5, true, B(0, 30), 0.1f, 30},
      {"a burst waits for its time", 5, true, B(1, 30), 0.95f, 0},
      {"and fires once it passes", 5, true, B(1, 30), 1.05f, 30},
      {"three cycles, two passed", 5, true, B(0, 5, 3, 0.2f), 0.3f, 10},
      {"three cycles, all passed", 5, true, B(0, 5, 3, 0.2f), 0.5f, 15},
      {"each loop fires it again", 1, true, B(0.5f, 4), 2.6f, 12},
      {"a one-shot system fires it once", 1, false, B(0.5f, 4), 2.6f, 4},
      {"a burst after the cycle's end never fires", 1, true, B(1.5f, 4), 3, 0},
      {"probability 0 never fires", 5, true, B(0, 8, 1, 0.01f, 0), 1, 0},
      {"endless cycles repeat within each cycle", 1, false, B(0, 2, 0, 0.25f), 3, 8},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = Make();
    ps->main.duration = c.duration;
    ps->main.loop = c.loop;
    ps->emission.bursts = {c.burst};
    ps->Simulate(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, FramesAdvanceAPlayingSystemOnAwake) {
  GameObject* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake by default
  EXPECT_TRUE(ps->isPlaying());
  // The system is already playing here, but no frame has run yet, so the rate and lifetime still
  // apply from its first moment.
  ps->emission.rateOverTime = 10.0f;
  ps->main.startLifetime = 100.0f;
  Step(63);  // 1.05 s
  EXPECT_EQ(ps->particleCount(), 10);
  // Inactive objects' systems stand still.
  go->SetActive(false);
  // A full second that would add ten more particles if inactive time were counted or caught up on
  // activation.
  Step(60);
  go->SetActive(true);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopKeepsParticlesToLiveOutOrClearsThem) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "stop and clear" : "stop emitting");
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 10.0f;
    ps->main.startLifetime = 1.05f;
    ps->Play();
    Step(60);
    int before = ps->particleCount();
    // After 60 frames the tenth birth falls right at 1.0 s, where rounding decides, so 9 is
    // accepted too.
    ASSERT_GE(before, 9);
    ps->Stop(true, clear ? ParticleStopBehavior::StopEmittingAndClear : ParticleStopBehavior::StopEmitting);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), clear ? 0 : before);
    // A system counts as alive while particles remain, even though it has stopped emitting.
    EXPECT_EQ(ps->IsAlive(), !clear);
    Step(10);  // 1/6 s: the oldest die, none are born
    if (!clear) {
      EXPECT_LT(ps->particleCount(), before);
      EXPECT_GT(ps->particleCount(), 0);
    }
    // Together with the 10 frames before, this is 1.33 s after the stop, longer than the 1.05 s
    // life of the youngest particle.
    Step(70);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    // Play starts a fresh cycle.
    ps->Play();
    // 33 frames are 0.55 s, so a cycle begun afresh has made 5 particles, with nothing left over
    // from the earlier run.
    Step(33);
    EXPECT_EQ(ps->particleCount(), 5);
  }
}

TEST_F(ParticleSystemTest, ClearEmptiesAndEmissionGoesOn) {
  ParticleSystem* ps = Make();
  ps->emission.rateOverTime = 10.0f;
  ps->Play();
  Step(33);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  // The emission clock runs on through Clear: from 0.55 s to 1.05 s the births at 0.6 to 1.0 fall
  // due, which is 5 again.
  Step(30);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = Make();
  ps->emission.rateOverTime = 10.0f;
  // The particles need some speed, or their position would stay the same even if Pause did not
  // hold them.
  ps->main.startSpeed = 1.0f;
  ps->Play();
  Step(33);
  ps->Pause();
  Vector3 at = ps->particles()[0].position;
  Step(30);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(ps->particles()[0].position, at);
  // Play after Pause goes on with the same cycle: 0.55 s before and 0.5 s after make 1.05 s, so 10
  // particles in all. The paused half second does not count.
  ps->Play();
  Step(30);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, EmitAddsParticlesWhetherPlayingOrNot) {
  ParticleSystem* ps = Make();
  ps->Emit(12);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_FALSE(ps->isPlaying());
  Step(5);  // stopped systems still move their particles along
  EXPECT_EQ(ps->particleCount(), 12);
  ps->main.maxParticles = 15;
  // Only 3 places are left under the cap of 15, so the request for 10 is cut short and the 12
  // existing particles stay.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 15);

  ParticleSystem::EmitParams at;
  at.hasPosition = true;
  at.position = {1, 2, 3};
  at.startSize = 0.25f;
  at.hasColor = true;
  at.startColor = {1, 0, 0, 1};
  ParticleSystem* other = Make("Other");
  other->EmitWith(at, 2);
  ASSERT_EQ(other->particleCount(), 2);
  // Reads the second of the two particles, since the given values must apply to the whole batch
  // and not just to its first member.
  EXPECT_EQ(other->particles()[1].position, Vector3(1, 2, 3));
  EXPECT_EQ(other->particles()[1].size, 0.25f);
  EXPECT_EQ(other->particles()[1].color, Color(1, 0, 0, 1));
}

TEST_F(ParticleSystemTest, PrewarmStartsAsIfACycleHadRun) {
  struct Case {
    float lifetime;
    int expected;
  };
  // A cycle of 2 s at rate 10 makes 20 particles. With lives of 1.05 s, those born from 1.0 to 2.0
  // are still there at the end, which is 11.
  for (Case c : {Case{100, 20}, Case{1.05f, 11}}) {
    for (bool prewarm : {false, true}) {
      SCOPED_TRACE(std::string(prewarm ? "prewarm" : "cold") + " life " + std::to_string(c.lifetime));
      Engine::Reset();
      GameObject* go = GameObject::Create("Fx");
      go->SetActive(false);
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->main.duration = 2;
      ps->main.prewarm = prewarm;
      ps->main.startLifetime = c.lifetime;
      ps->main.startSpeed = 0.0f;
      ps->emission.rateOverTime = 10.0f;
      go->SetActive(true);  // plays on awake
      // No frame has been stepped, so these particles were made during activation itself. That is
      // why all settings come before SetActive.
      EXPECT_EQ(ps->particleCount(), prewarm ? c.expected : 0);
      // The prewarmed cycle leaves its particles but not its time: the clock stands at the start
      // of a cycle, as it does for a cold start.
      EXPECT_NEAR(ps->time(), 0, 1e-6);
    }
  }
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
  ParticleSystem* ps = Make();
  ps->main.startDelay = 0.5f;
  ps->emission.rateOverTime = 10.0f;
  ps->Simulate(0.45f);
  EXPECT_EQ(ps->particleCount(), 0);
  // Simulate restarts instead of adding to the earlier 0.45 s: 1.05 s less the 0.5 s delay leaves
  // 0.55 s, or 5 particles. A running total would have come to about 10.
  ps->Simulate(1.05f);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, ChildrenFollowTheirParentsPlayStopAndSimulate) {
  ParticleSystem* parent = Make("Parent");
  ParticleSystem* child = Make("Child", parent->transform());
  ParticleSystem* grandchild = Make("Grandchild", child->transform());
  for (ParticleSystem* s : {parent, child, grandchild}) s->emission.rateOverTime = 10.0f;
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());
  Step(33);
  EXPECT_EQ(grandchild->particleCount(), 5);
  parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_EQ(grandchild->particleCount(), 0);
  parent->Play(/*withChildren=*/false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // Simulate reaches the child although it is not playing, and does so by default; the flag in the
  // next call limits the restart to the parent.
  parent->Simulate(1.05f);
  EXPECT_EQ(child->particleCount(), 10);
  parent->Simulate(0.55f, /*withChildren=*/false);
  EXPECT_EQ(parent->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 10);
  EXPECT_TRUE(parent->IsAlive(false));
  parent->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent->IsAlive(false));
  // The last argument decides whose particles count: the parent alone was cleared, while the child
  // keeps its 10 from the earlier simulation.
  EXPECT_TRUE(parent->IsAlive(true));  // the child still has particles
}

TEST_F(ParticleSystemTest, APlayOnAwakeParentStartsItsChildrenWithIt) {
  GameObject* root = GameObject::Create("Effect");
  root->SetActive(false);
  auto* parent = root->AddComponent<ParticleSystem>();  // plays on awake
  auto* child = GameObject::Create("Glow", root->transform())->AddComponent<ParticleSystem>();
  // The root is inactive, so the child has not woken and can still be told not to play. That
  // leaves the parent's own Play as the only thing that can start it.
  child->main.playOnAwake = false;
  EXPECT_FALSE(child->isPlaying());
  root->SetActive(true);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, AuthoredCallsPlayStopEmitAndClear) {
  ParticleSystem* ps = Make();
  ParticleSystem* child = Make("Child", ps->transform());
  ps->emission.rateOverTime = 10.0f;
  // Calls a method by name, the way authored content does, and returns whether the call was
  // carried out. Without a second argument it passes an empty HookArg.
  auto call = [&](const char* method, HookArg arg = {}) {
    HookCall c;
    c.target = ps;
    c.method = method;
    c.arg = arg;
    return detail::InvokeHookCall(c, {});
  };
  EXPECT_TRUE(call("Play"));
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  Step(33);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(call("Pause"));
  EXPECT_TRUE(ps->isPaused());
  EXPECT_TRUE(call("Stop"));
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // The authored Stop lets existing particles live out and also stops the child; only StopAndClear
  // empties the system at once.
  EXPECT_EQ(ps->particleCount(), 5);
  HookArg three;
  three.value = 3;
  // The numeric argument becomes the particle count: 3 more on top of the 5 that survived the
  // stop.
  EXPECT_TRUE(call("Emit", three));
  EXPECT_EQ(ps->particleCount(), 8);
  EXPECT_TRUE(call("Clear"));
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(2);
  EXPECT_TRUE(call("StopAndClear"));
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheSystemWorldOnesStay) {
  for (ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    bool local = space == ParticleSimulationSpace::Local;
    SCOPED_TRACE(local ? "local" : "world");
    Engine::Reset();
    GameObject* ship = GameObject::Create("Ship");
    ParticleSystem* ps = Make("Exhaust", ship->transform());
    ps->transform()->SetLocalPosition({0, 1, 0});
    ps->main.simulationSpace = space;
    ps->main.startSpeed = 2.0f;  // along the emitter's +z
    ps->Emit(1);
    EXPECT_NEAR(Distance(ps->WorldPosition(ps->particles()[0]), {0, 1, 0}), 0, 1e-5f);
    // The ship moves and turns to face +x after the particle left.
    ship->transform()->SetPosition({10, 0, 0});
    ship->transform()->SetRotation(Euler(0, 90, 0));
    // Speed 2 for 0.5 s is one unit of travel. In local space the emitter now sits at (10, 1, 0)
    // and its +z points along world +x, giving (11, 1, 0); in world space the start point and
    // heading stay as they were, giving (0, 1, 1).
    ps->Advance(0.5f);
    Vector3 w = ps->WorldPosition(ps->particles()[0]);
    // Local: it rode along, 1 unit out along the ship's new forward (+x); world: 1 unit along +z.
    Vector3 want = local ? Vector3(11, 1, 0) : Vector3(0, 1, 1);
    EXPECT_NEAR(Distance(w, want), 0, 1e-4f) << w.x << " " << w.y << " " << w.z;
    // Bounds follow the same space.
    EXPECT_TRUE(ps->worldBounds().Contains(w));
  }
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldWhateverTheSystemsRotation) {
  for (ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    ParticleSystem* ps = Make();
    ps->main.simulationSpace = space;
    // With the system turned over, local down is world up, so gravity has to be brought into the
    // system's space when particles are kept locally.
    ps->transform()->SetRotation(Euler(0, 0, 180));  // upside down
    ps->main.gravityModifier = 1.0f;
    ps->Emit(1);
    ps->Advance(1.0f);
    Vector3 w = ps->WorldPosition(ps->particles()[0]);
    // Half g times t squared is 4.905 after 1 s. The tight tolerance rules out a coarse single
    // step, which would update the speed first and land at -9.81.
    EXPECT_NEAR(w.y, -0.5f * 9.81f, 1e-3f);
    EXPECT_NEAR(w.x, 0, 1e-4f);
    EXPECT_NEAR(ps->particles()[0].age, 1.0f, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, DragSlowsParticlesTowardTheSpeedGravitySettlesAt) {
  ParticleSystem* ps = Make();
  ps->main.startSpeed = 2.0f;
  ps->main.drag = 1;
  ps->Emit(1);
  ps->Advance(1.0f);
  const auto& p = ps->particles()[0];
  // Drag 1 shrinks the speed by e to the minus t, so after 1 s it is about 0.736 of the initial 2,
  // and the distance is the integral of that, about 1.264.
  EXPECT_NEAR(p.position.z, 2 * (1 - std::exp(-1.0f)), 1e-4f);
  EXPECT_NEAR(p.velocity.z, 2 * std::exp(-1.0f), 1e-4f);
  // Falling with drag 2 under gravity: the speed settles at g / drag.
  ParticleSystem* rain = Make("Rain");
  rain->main.gravityModifier = 1.0f;
  rain->main.drag = 2;
  rain->Emit(1);
  // Ten seconds at drag 2 leave a factor of e to the minus 20 of the initial difference, so the
  // speed has settled far within the tolerance.
  rain->Advance(10.0f);
  EXPECT_NEAR(rain->particles()[0].velocity.y, -9.81f / 2, 1e-3f);
  EXPECT_NEAR(rain->particles()[0].velocity.z, 0, 1e-3f);
}

TEST_F(ParticleSystemTest, ColourSizeAndRotationChangeOverEachLife) {
  ParticleSystem* ps = Make();
  ps->main.startLifetime = 2.0f;
  ps->main.startSize = 0.8f;
  ps->main.startColor = Color(1, 0.5f, 0, 1);
  ps->main.startRotation = 10.0f;
  ParticleGradient fade;
  fade.colorKeys = {{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 1}}};
  fade.alphaKeys = {{0, 1}, {1, 0}};
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = ParticleColor::FromGradient(fade);
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = ParticleCurve::FromCurve(Curve::Linear(0, 1, 1, 0));
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = 90.0f;
  ps->Emit(1);
  ps->Advance(1.0f);  // half its life
  const auto& p = ps->particles()[0];
  // Start colour and gradient are multiplied per channel: at half life the gradient is (0.5, 1, 1)
  // with alpha 0.5, so red is 1 times 0.5 and green 0.5 times 1.
  EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);  // start red times the gradient's fading red
  EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  // Size is a factor on the start size, 0.8 times 0.5, while rotation is added to the start angle,
  // 10 plus 90 degrees a second for 1 s.
  EXPECT_NEAR(p.size, 0.4f, 1e-3f);
  EXPECT_NEAR(p.rotation, 100.0f, 1e-3f);
  ps->Advance(1.01f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ScaledSystemsPauseWithTimeUnscaledOnesRunOn) {
  ParticleSystem* scaled = Make("Scaled");
  ParticleSystem* unscaled = Make("Unscaled");
  unscaled->main.useUnscaledTime = true;
  for (ParticleSystem* s : {scaled, unscaled}) {
    s->emission.rateOverTime = 10.0f;
    s->Play();
  }
  Time::timeScale = 0;
  Step(63);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_EQ(unscaled->particleCount(), 10);
  Time::timeScale = 2;
  // The first of these frames still carries a zero delta. The other 32 count double, about 1.07 s,
  // so 10 particles are due.
  Step(33);  // one more frame (Step sets deltaTime at a frame's end) at double speed
  EXPECT_EQ(scaled->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyOnceTheLastParticleDies) {
  for (ParticleStopAction action : {ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
    ParticleSystem* ps = Make();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.3f;
    ps->main.stopAction = action;
    ps->emission.bursts = {ParticleBurst{}};
    // The Destroy action removes the object during a later Step, after which ps must not be used.
    // The Ref can still be asked, so it is what the final checks read.
    Ref<GameObject> go = ps->gameObject();
    ps->Play();
    Step(10);
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_GT(ps->particleCount(), 0);
    // 40 frames in all are about 0.67 s, past both the 0.5 s cycle and the 0.3 s lives. The action
    // needs both to be over: emission ended and no particle left.
    Step(30);
    if (action == ParticleStopAction::Disable) {
      ASSERT_TRUE(go);
      EXPECT_FALSE(go->activeSelf());
    } else {
      EXPECT_FALSE(go);
    }
  }
}

TEST_F(ParticleSystemTest, OwnSeedsReplayAndNeverTouchTheGlobalRandom) {
  Random::InitState(1234);
  // Taken before the systems are created, so a draw from the global random during waking or the
  // start of play would show up as well.
  Random::State before = Random::GetState();
  std::vector<ParticleSystem*> all;
  for (ParticleShapeType type : {ParticleShapeType::Sphere, ParticleShapeType::Hemisphere, ParticleShapeType::Cone,
                                 ParticleShapeType::Box, ParticleShapeType::Edge}) {
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake
    ps->shape.shapeType = type;
    ps->shape.randomDirectionAmount = 0.3f;
    // From here on, ranges stand in for constants, so that each setting needs a random draw when
    // it is used; a constant would give a stray global draw nothing to reveal.
    ps->main.startDelay = ParticleCurve::Range(0, 0.1f);
    ps->main.startLifetime = ParticleCurve::Range(0.5f, 2);
    ps->main.startSpeed = ParticleCurve::Range(1, 3);
    ps->main.startSize = ParticleCurve::Range(0.1f, 0.5f);
    ps->main.startRotation = ParticleCurve::Range(0, 360);
    ps->main.startColor.mode = ParticleColorMode::TwoColors;
    ps->main.gravityModifier = ParticleCurve::Range(0, 1);
    ps->emission.rateOverTime = ParticleCurve::Range(20, 40);
    ParticleBurst b;
    b.probability = 0.5f;
    b.count = ParticleCurve::Range(5, 10);
    ps->emission.bursts = {b};
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = ParticleCurve::Range(0.5f, 1);
    all.push_back(ps);
  }
  Step(30);
  for (ParticleSystem* ps : all) {
    // Emission by hand, a restart through Simulate and a stop are further paths that may draw
    // numbers, so they run before the state is compared.
    ps->Emit(5);
    ps->Simulate(0.5f);
    ps->Stop();
  }
  Step(5);
  EXPECT_EQ(Random::GetState(), before);

  // A system with its own seed replays the same particles on every restart; another seed differs.
  auto positions = [](ParticleSystem* ps) {
    std::vector<Vector3> out;
    for (const auto& p : ps->particles()) out.push_back(p.position);
    return out;
  };
  ParticleSystem* a = all[2];
  // The automatic seed has to be off for randomSeed to count, and both are set before Simulate,
  // whose restart is where the sequence begins again.
  a->useAutoRandomSeed = false;
  a->randomSeed = 99;
  a->Simulate(0.5f);
  auto first = positions(a);
  // Two empty lists would compare equal, so the replay check means something only if particles
  // exist.
  ASSERT_FALSE(first.empty());
  a->Simulate(0.5f);
  EXPECT_EQ(positions(a), first);
  a->randomSeed = 100;
  a->Simulate(0.5f);
  // The same settings with seed 100 must give other positions, which shows that the seed is really
  // used and the replay is not just a fixed pattern.
  EXPECT_NE(positions(a), first);
  EXPECT_EQ(Random::GetState(), before);
}

}  // namespace
}  // namespace pel
