// Particle simulation: play state, cycle time, emission by rate and bursts, motion and over-lifetime changes.
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

namespace pel {
namespace {

constexpr float kGravity = 9.81f;
// Long steps (Simulate, prewarm) are cut so cycle curves and bursts are sampled finely enough.
constexpr float kMaxStep = 0.05f;
// A rate that lands within this of a whole particle emits it (float steps rarely add up exactly).
constexpr double kRateSlack = 1e-4;

// State shared by all systems. While `walking` is set, the list may grow at its end but must not
// shrink: a system that leaves is replaced by null and `holes` asks for a later clean-up.
struct Live {
  std::vector<ParticleSystem*> systems;
  bool walking = false;
  bool holes = false;
  uint32_t seedCounter = 0;
};
Live& L() {
  static Live l;
  return l;
}

// Odd multipliers and xor-shifts are reversible on 32 bits, so different counter values give
// different seeds until the counter wraps.
uint32_t NextAutoSeed() {
  // Spread the counter so consecutive systems start far apart in their sequences.
  uint32_t x = ++L().seedCounter * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  return x;
}

// The comma expression subscribes AdvanceAll during static initialisation and yields true; the
// variable exists only to run it.
[[maybe_unused]] const bool g_advancedEachFrame = (Engine::OnAnimate().Add([] { ParticleSystem::AdvanceAll(); }), true);

/// Exact motion under constant gravity and drag (velocity decaying at `drag` per second), so
/// long steps land where many short ones would.
inline void Move(ParticleSystem::Particle& p, const Vector3& g, float drag, float dt) {
  if (drag <= 0) {
    p.position += p.velocity * dt + 0.5f * g * (dt * dt);
    p.velocity += g * dt;
    return;
  }
  // Velocity is split into the speed where drag balances gravity and an excess that fades by
  // exp(-drag * dt). With g = -9.81 and drag 2, a falling particle settles at -4.905. The division
  // is why zero drag is handled above.
  Vector3 terminal = g / drag;
  float decay = std::exp(-drag * dt);
  Vector3 excess = p.velocity - terminal;
  p.position += terminal * dt + excess * ((1 - decay) / drag);
  p.velocity = terminal + excess * decay;
}

}  // namespace

PEL_RESET_HOOK(particle_systems) {
  L().systems.clear();
  L().holes = false;
  L().walking = false;
  // Starting the counter over makes automatic seeds repeat in the same order after a reset.
  L().seedCounter = 0;
}

// Nulls are removed only outside the walk. Code that calls this while AdvanceAll is running can
// meet null entries and has to skip them.
const std::vector<ParticleSystem*>& ParticleSystem::allSystems() {
  if (!L().walking && L().holes) {
    std::erase(L().systems, nullptr);
    L().holes = false;
  }
  return L().systems;
}

void ParticleSystem::AdvanceAll() {
  Live& l = L();
  l.walking = true;
  size_t n = l.systems.size();  // systems enabled meanwhile start next frame
  // Walking by index survives a reallocation when a system is enabled midway. Nulling instead of
  // erasing keeps the indices steady: if the system at 0 left by erasure, the next one would slide
  // into 0 and miss this frame.
  for (size_t i = 0; i < n; ++i) {
    ParticleSystem* s = l.systems[i];
    if (!s) continue;
    float dt = s->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    s->Advance(dt);
  }
  l.walking = false;
  if (l.holes) {
    std::erase(l.systems, nullptr);
    l.holes = false;
  }
}

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
  L().systems.push_back(this);
  // OnDisable leaves the play state alone, so a system disabled while playing or paused carries on
  // from there when enabled again instead of restarting.
  if (main.playOnAwake && state_ == State::Stopped) Play(true);
}

void ParticleSystem::OnDisable() {
  Live& l = L();
  auto it = std::find(l.systems.begin(), l.systems.end(), this);
  if (it == l.systems.end()) return;
  if (l.walking) {
    *it = nullptr;
    l.holes = true;
  } else {
    l.systems.erase(it);
  }
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->PlaySelf();
}

// Resuming from pause keeps the cycle time, the random sequence and the particles. Playing twice
// has no effect. A stopped system restarts, and particles still alive from the previous play stay.
void ParticleSystem::PlaySelf() {
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing) return;
  Restart();
}

// A fixed seed is applied at each restart, so the effect replays. An automatic seed is taken once,
// and later plays continue the same sequence.
void ParticleSystem::Restart() {
  if (!useAutoRandomSeed)
    rng_.Seed(randomSeed);
  else if (!seeded_)
    rng_.Seed(NextAutoSeed());
  seeded_ = true;
  stopArmed_ = true;
  state_ = State::Playing;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  delayLeft_ = std::max(0.0f, main.startDelay.Evaluate(0, rng_.Value()));
  if (main.loop && main.prewarm) {
    // A prewarmed system looks as if it had been running for a whole cycle already.
    float delay = delayLeft_;
    // The delay is set aside so the warm-up emits over the full duration, then put back so it only
    // holds off new particles. A 5 second cycle runs here as about 100 slices of 0.05.
    delayLeft_ = 0;
    Step(std::max(main.duration, 0.0f));
    delayLeft_ = delay;
    time_ = 0;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren))
    if (s->state_ == State::Playing) s->state_ = State::Paused;
}

// Particles left behind keep moving, because Advance also steps a stopped system that still has
// some; the stop action then runs when the last one dies. With none left, FinishIfDone runs it
// right here.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->state_ = State::Stopped;
    s->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s->particles_.clear();
    s->FinishIfDone();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->particles_.clear();
    s->bounds_ = Bounds();
    // A system that had finished emitting and was only waiting for its particles becomes stopped
    // here; one still emitting goes on.
    s->FinishIfDone();
  }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* s : Family(withChildren)) {
    if (restart) {
      s->particles_.clear();
      s->state_ = State::Stopped;
    }
    // Without restart, a stopped system whose particles are still alive is not started again: they
    // just age by `seconds`, and it stays stopped.
    if (s->state_ == State::Stopped && (restart || s->particles_.empty())) s->Restart();
    State before = s->state_;
    // Step emits only in the Playing state, so a paused system is switched to Playing for the step
    // and paused again afterwards. One that finishes during the step stays Stopped. `seconds` is
    // not scaled by simulationSpeed.
    s->state_ = before == State::Paused ? State::Playing : before;
    s->Step(std::max(seconds, 0.0f));
    if (s->state_ == State::Playing) s->state_ = State::Paused;
  }
}

// Works without a Play, so the generator may need its first seed here. The play state and the stop
// action's arming are untouched: on a system that never played, the burnt-out particles trigger no
// stop action.
void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    rng_.Seed(useAutoRandomSeed ? NextAutoSeed() : randomSeed);
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) Spawn(nullptr, 0);
}

void ParticleSystem::EmitWith(const EmitParams& params, int count) {
  if (!seeded_) {
    rng_.Seed(useAutoRandomSeed ? NextAutoSeed() : randomSeed);
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) Spawn(&params, 0);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_ != State::Stopped || !particles_.empty()) return true;
  if (!withChildren || !gameObject()) return false;
  for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true))
    if (s != this && (s->state_ != State::Stopped || !s->particles_.empty())) return true;
  return false;
}

void ParticleSystem::Advance(float seconds) {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) return;
  Step(seconds * main.simulationSpeed);
}

void ParticleSystem::Step(float total) {
  // The floor keeps the emission loop below moving: with a zero duration a looping cycle would use
  // up no time and never end.
  float duration = std::max(main.duration, 1e-3f);
  while (total > 0) {
    float h = std::min(total, kMaxStep);
    total -= h;
    // Existing particles move first. Those born in this slice are advanced by Spawn for just the
    // time since their birth, so moving them here as well would count that time twice.
    UpdateParticles(h);
    float used = 0;
    // A delay ending inside the slice leaves the rest for emission: with 0.02 left and h = 0.05,
    // emission starts 0.02 in and covers 0.03.
    if (state_ == State::Playing && emitting_ && delayLeft_ > 0) {
      float d = std::min(delayLeft_, h);
      delayLeft_ -= d;
      used += d;
    }
    // Splits the slice at the cycle's end. With duration 1, time 0.98 and h = 0.05, the first pass
    // covers 0.98 to 1 and a looping system's second covers 0 to 0.03, starting 0.02 into the
    // slice.
    while (used < h && state_ == State::Playing && emitting_) {
      float left = h - used;
      bool reachesEnd = left >= duration - time_;
      float to = reachesEnd ? duration : time_ + left;
      float span = to - time_;
      EmitOver(time_, to, used, h);
      used = reachesEnd ? used + span : h;
      time_ = to;
      if (reachesEnd) {
        if (main.loop) {
          time_ = 0;
        } else {
          emitting_ = false;  // the system stays playing until its last particle dies
        }
      }
    }
    FinishIfDone();
    if (state_ == State::Stopped && particles_.empty()) break;
  }
}

// Emits for cycle times `from` to `to`. That span begins `startLocal` seconds into a slice of
// length `h`, so a particle born at time t has already lived h - (startLocal + t - from) when the
// slice ends.
void ParticleSystem::EmitOver(float from, float to, float startLocal, float h) {
  if (!emission.enabled || to <= from) return;
  float duration = std::max(main.duration, 1e-3f);
  float cycleT = from / duration;
  // The rate owes fractions of a particle; each whole one is born where the debt crossed it.
  float rate = std::max(0.0f, emission.rateOverTime.Evaluate(cycleT, rng_.Value()));
  if (rate > 0) {
    double before = rateCarry_;
    rateCarry_ += static_cast<double>(rate) * (to - from);
    int n = static_cast<int>(std::floor(rateCarry_ + kRateSlack));
    rateCarry_ = std::max(0.0, rateCarry_ - n);
    // At rate 50 over 0.05 s with 0.25 carried in, 2.75 are owed: two are born 0.015 and 0.035
    // after `from`, and 0.75 carries over. The slack can place a birth just past `to`, hence the
    // clamp.
    for (int j = 1; j <= n; ++j) {
      float born = from + static_cast<float>((j - before) / rate);
      born = std::clamp(born, from, to);
      Spawn(nullptr, h - (startLocal + born - from));
    }
  }
  for (const ParticleBurst& b : emission.bursts) {
    float interval = std::max(b.repeatInterval, 1e-3f);
    for (int k = 0; b.cycleCount <= 0 || k < b.cycleCount; ++k) {
      float at = b.time + static_cast<float>(k) * interval;
      // The span includes `from` but not `to`, so a burst on the border between two slices fires
      // once, in the later one. The duration test also ends bursts that repeat without a count.
      if (at >= duration || at >= to) break;
      if (at < from) continue;
      // Each repeat rolls its own chance, and a failed roll skips only that repeat.
      if (b.probability < 1 && rng_.Value() >= b.probability) continue;
      int n = static_cast<int>(std::lround(std::max(0.0f, b.count.Evaluate(cycleT, rng_.Value()))));
      for (int i = 0; i < n; ++i) Spawn(nullptr, h - (startLocal + at - from));
    }
  }
}

Vector3 ParticleSystem::GravityInSpace() const {
  Vector3 g(0, -kGravity, 0);
  // Turning world-down into the system's frame keeps local particles falling straight down in the
  // world even when the emitter is tilted.
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform()) return transform()->InverseTransformDirection(g);
  return g;
}

void ParticleSystem::Spawn(const EmitParams* params, float preAge) {
  // At the cap the particle is dropped before any random draw, so it does not advance the
  // sequence.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  float duration = std::max(main.duration, 1e-3f);
  float cycleT = time_ / duration;
  Particle p;
  // The order of these draws is part of what a fixed seed reproduces; reordering or adding one
  // changes the look of every seeded effect.
  ParticleShape::Sample s = shape.Pick(rng_);
  float speed = main.startSpeed.Evaluate(cycleT, rng_.Value());
  p.lifetime = main.startLifetime.Evaluate(cycleT, rng_.Value());
  p.startSize = main.startSize.Evaluate(cycleT, rng_.Value());
  p.rotation = main.startRotation.Evaluate(cycleT, rng_.Value());
  p.startColor = main.startColor.Evaluate(cycleT, rng_.Value());
  p.lerp = rng_.Value();
  p.position = s.position;
  p.velocity = s.direction * speed;
  if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
    p.position = transform()->TransformPoint(p.position);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  // Applied after the move to world space, so overrides are taken as simulation-space values. The
  // authored values are drawn even when replaced, which keeps the random sequence the same with or
  // without overrides.
  if (params) {
    if (params->hasPosition) p.position = params->position;
    if (params->hasVelocity) p.velocity = params->velocity;
    if (params->startSize >= 0) p.startSize = params->startSize;
    if (params->startLifetime >= 0) p.lifetime = params->startLifetime;
    if (params->hasColor) p.startColor = params->startColor;
  }
  // Drops particles that would already be dead by the end of the slice, and keeps the division by
  // lifetime below away from zero.
  if (p.lifetime <= 0 || preAge >= p.lifetime) return;
  preAge = std::max(preAge, 0.0f);
  Vector3 g = GravityInSpace() * main.gravityModifier.Evaluate(cycleT, p.lerp);
  Move(p, g, main.drag, preAge);
  p.age = preAge;
  if (rotationOverLifetime.enabled)
    p.angularVelocity = rotationOverLifetime.angularVelocity.Evaluate(0, p.lerp);
  p.rotation += p.angularVelocity * preAge;
  float life = p.age / p.lifetime;
  p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(life, p.lerp) : p.startColor;
  p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(life, p.lerp) : p.startSize;
  // UpdateParticles leaves the old box in place when the last particle dies, so the first new one
  // starts a fresh box instead of growing the stale one.
  if (particles_.empty()) {
    bounds_ = Bounds(p.position, Vector3(0));
    maxHalfSize_ = 0;
  } else {
    bounds_.Encapsulate(p.position);
  }
  maxHalfSize_ = std::max(maxHalfSize_, std::abs(p.size) * 0.5f);
  particles_.push_back(p);
}

void ParticleSystem::UpdateParticles(float dt) {
  if (particles_.empty()) return;
  float duration = std::max(main.duration, 1e-3f);
  float cycleT = time_ / duration;
  Vector3 gravity = GravityInSpace();
  // In the two range modes each particle uses its own `lerp` and keeps its place in the range for
  // life; otherwise one value per step serves all.
  bool gravityVaries = main.gravityModifier.mode == ParticleCurveMode::TwoConstants ||
                       main.gravityModifier.mode == ParticleCurveMode::TwoCurves;
  float gm = main.gravityModifier.Evaluate(cycleT, 0.5f);
  float drag = main.drag;
  bool colors = colorOverLifetime.enabled, sizes = sizeOverLifetime.enabled, spins = rotationOverLifetime.enabled;
  Vector3 lo(1e30f), hi(-1e30f);
  float half = 0;
  size_t n = particles_.size();
  for (size_t i = 0; i < n;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // `i` stays put, so the particle moved in is aged and tested next. This also handles a run
      // of dead particles at the end.
      p = particles_[n - 1];  // order does not matter; the last one takes the dead one's place
      --n;
      continue;
    }
    Vector3 g = gravity * (gravityVaries ? main.gravityModifier.Evaluate(cycleT, p.lerp) : gm);
    Move(p, g, drag, dt);
    float life = p.age / p.lifetime;
    if (spins) p.angularVelocity = rotationOverLifetime.angularVelocity.Evaluate(life, p.lerp);
    p.rotation += p.angularVelocity * dt;
    if (colors) p.color = p.startColor * colorOverLifetime.color.Evaluate(life, p.lerp);
    if (sizes) p.size = p.startSize * sizeOverLifetime.size.Evaluate(life, p.lerp);
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
    half = std::max(half, std::abs(p.size));
    ++i;
  }
  particles_.resize(n);
  if (n) bounds_ = Bounds::FromMinMax(lo, hi);
  maxHalfSize_ = half * 0.5f;
}

// Ends a play in two stages: a system done emitting with no particles becomes Stopped, and an
// empty stopped system then runs its action if still armed. It is called wherever particles or
// play state may have run out.
void ParticleSystem::FinishIfDone() {
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
  if (state_ != State::Stopped || !particles_.empty() || !stopArmed_) return;
  stopArmed_ = false;  // once per play: the next Play arms it again
  if (main.stopAction == ParticleStopAction::None || !gameObject() || gameObject()->IsDetached()) return;
  if (main.stopAction == ParticleStopAction::Disable)
    gameObject()->SetActive(false);
  else
    Destroy(gameObject());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform()) return transform()->TransformPoint(p.position);
  return p.position;
}

Bounds ParticleSystem::worldBounds() const {
  Bounds b = bounds_;
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform())
    b = TransformBounds(b, transform()->localToWorldMatrix());
  // `bounds_` covers centres only. The half size is added after the transform because quad sizes
  // are in world units and must not be scaled by the object.
  b.extents += Vector3(maxHalfSize_);
  return b;
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::ParticleSimulationSpace) {
  PEL_VALUE(Local);
  PEL_VALUE(World);
}
PEL_REGISTER_ENUM(pel::ParticleStopAction) {
  PEL_VALUE(None);
  PEL_VALUE(Disable);
  PEL_VALUE(Destroy);
}
PEL_REGISTER_RECORD(pel::ParticleMain) {
  PEL_FIELD(duration);
  PEL_FIELD(loop);
  PEL_FIELD(prewarm);
  PEL_FIELD(startDelay);
  PEL_FIELD(startLifetime);
  PEL_FIELD(startSpeed);
  PEL_FIELD(startSize);
  PEL_FIELD(startRotation);
  PEL_FIELD(startColor);
  PEL_FIELD(gravityModifier);
  PEL_FIELD(drag);
  PEL_FIELD(simulationSpace);
  PEL_FIELD(simulationSpeed);
  PEL_FIELD(useUnscaledTime);
  PEL_FIELD(playOnAwake);
  PEL_FIELD(maxParticles);
  PEL_FIELD(stopAction);
}
PEL_REGISTER_RECORD(pel::ParticleBurst) {
  PEL_FIELD(time);
  PEL_FIELD(count);
  PEL_FIELD(cycleCount);
  PEL_FIELD(repeatInterval);
  PEL_FIELD(probability);
}
PEL_REGISTER_RECORD(pel::ParticleEmission) {
  PEL_FIELD(enabled);
  PEL_FIELD(rateOverTime);
  PEL_FIELD(bursts);
}
PEL_REGISTER_RECORD(pel::ParticleColorOverLifetime) {
  PEL_FIELD(enabled);
  PEL_FIELD(color);
}
PEL_REGISTER_RECORD(pel::ParticleSizeOverLifetime) {
  PEL_FIELD(enabled);
  PEL_FIELD(size);
}
PEL_REGISTER_RECORD(pel::ParticleRotationOverLifetime) {
  PEL_FIELD(enabled);
  PEL_FIELD(angularVelocity);
}
PEL_REGISTER_RECORD(pel::ParticleRendererSettings) {
  PEL_FIELD(enabled);
  PEL_FIELD(material);
}
PEL_REGISTER_COMPONENT(pel::ParticleSystem) {
  PEL_FIELD(main);
  PEL_FIELD(emission);
  PEL_FIELD(shape);
  PEL_FIELD(colorOverLifetime);
  PEL_FIELD(sizeOverLifetime);
  PEL_FIELD(rotationOverLifetime);
  PEL_FIELD(renderer);
  PEL_FIELD(useAutoRandomSeed);
  PEL_FIELD(randomSeed);
  // The wrappers without arguments are registered under the plain names, since the real methods
  // take a child flag and Stop also a behaviour; the two ways of stopping become two separate
  // entries.
  pel_t.Method<&Self::PlayAll>("Play");
  pel_t.Method<&Self::PauseAll>("Pause");
  pel_t.Method<&Self::ClearAll>("Clear");
  pel_t.Method<&Self::StopEmitting>("Stop");
  PEL_METHOD(StopAndClear);
  PEL_METHOD(Emit);
}
