// ParticleSystem: a CPU particle emitter with authored start values, emission, shape and over-lifetime changes.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/anim/particle_color.h"
#include "platform/anim/particle_curve.h"
#include "platform/anim/particle_random.h"
#include "platform/anim/particle_shape.h"
#include "platform/core/component.h"
#include "platform/render/bounds.h"
#include "platform/render/material.h"

namespace pel {

/// Local: particles live in the system's frame and move with it; World: once emitted they stay
/// where they are in the world when the system moves.
enum class ParticleSimulationSpace { Local, World };
/// What happens to the object once a stopped system has no particles left.
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMain {
  float duration = 5;  ///< seconds of one cycle
  bool loop = true;
  /// A looping system starts as if it had already run one whole cycle.
  bool prewarm = false;
  ParticleCurve startDelay = 0.0f;  ///< seconds; constant or a range, picked at each Play
  ParticleCurve startLifetime = 5.0f;  ///< curves run over the cycle (0..1)
  ParticleCurve startSpeed = 5.0f;     ///< units per second along the shape's direction
  ParticleCurve startSize = 1.0f;      ///< quad side in world units
  ParticleCurve startRotation = 0.0f;  ///< degrees about the view axis
  ParticleColor startColor;
  /// Times the world's gravity (9.81 down, in world space).
  ParticleCurve gravityModifier = 0.0f;
  /// Air resistance: velocity decays by this share per second (0: none), toward the speed gravity
  /// settles at (a puff bursts out and slows, rain falls at a steady speed).
  float drag = 0;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  float simulationSpeed = 1;
  /// Advance by Time::unscaledDeltaTime, so the system runs on while the game is paused.
  bool useUnscaledTime = false;
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleBurst {
  float time = 0;  ///< seconds into the cycle
  ParticleCurve count = 30.0f;
  int cycleCount = 1;  ///< 0 repeats for the whole cycle
  float repeatInterval = 0.01f;
  float probability = 1;  ///< 0..1
};

struct ParticleEmission {
  bool enabled = true;
  ParticleCurve rateOverTime = 10.0f;  ///< particles per second; curves run over the cycle
  std::vector<ParticleBurst> bursts;
};

struct ParticleColorOverLifetime {
  bool enabled = false;
  ParticleColor color;  ///< multiplies the start colour; evaluated over the particle's life (0..1)
};

struct ParticleSizeOverLifetime {
  bool enabled = false;
  ParticleCurve size = 1.0f;  ///< multiplies the start size over the particle's life (0..1)
};

struct ParticleRotationOverLifetime {
  bool enabled = false;
  ParticleCurve angularVelocity = 45.0f;  ///< degrees per second
};

/// The quads: camera-facing, drawn with `material` ("Particles/Additive" adds light, any other
/// shader blends by alpha, sorted back to front). Material floats: "_Round" (1: a disc, the
/// default; 0: a square) and "_Softness" (edge fade as a share of the radius, default 0.5).
struct ParticleRendererSettings {
  bool enabled = true;
  MaterialPtr material;  ///< none: plain white discs, alpha-blended
};

/// Seeds not chosen by content come from a counter of the particle systems, so runs repeat.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;  ///< in the simulation space
    float age = 0;
    Vector3 velocity;
    float lifetime = 1;
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};  ///< start colour times colour over lifetime, this frame
    float startSize = 1;
    float size = 1;           ///< this frame's
    float rotation = 0;       ///< degrees
    float angularVelocity = 0;
    float lerp = 0;  ///< the particle's own random factor for over-lifetime ranges
  };

  /// Overrides for EmitWith(params, count); unset values come from the authored start values.
  struct EmitParams {
    bool hasPosition = false;
    Vector3 position{0, 0, 0};  ///< in the simulation space; replaces the shape's position
    bool hasVelocity = false;
    Vector3 velocity{0, 0, 0};
    float startSize = -1;       ///< negative: authored
    float startLifetime = -1;   ///< negative: authored
    bool hasColor = false;
    Color startColor{1, 1, 1, 1};
  };

  ParticleMain main;
  ParticleEmission emission;
  ParticleShape shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;
  ParticleRotationOverLifetime rotationOverLifetime;
  ParticleRendererSettings renderer;
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;  ///< used when useAutoRandomSeed is off; every restart replays it

  /// Starts (or resumes) emitting; a stopped system restarts its cycle and a looping prewarmed one
  /// begins full. Children (systems on descendant objects) follow when withChildren. A system
  /// that plays on awake plays its children with it, whatever their own flag.
  void Play(bool withChildren = true);
  /// Freezes the system where it is; Play resumes.
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// For authored hooks, always with children: registered as "Play", "Pause", "Clear", "Stop"
  /// (particles live out), "StopAndClear" and "Emit" (with an int argument).
  void PlayAll() { Play(true); }
  void PauseAll() { Pause(true); }
  void ClearAll() { Clear(true); }
  void StopEmitting() { Stop(true, ParticleStopBehavior::StopEmitting); }
  void StopAndClear() { Stop(true, ParticleStopBehavior::StopEmittingAndClear); }
  /// Removes every particle; emission goes on.
  void Clear(bool withChildren = true);
  /// Fast-forwards by `seconds` (from a fresh start when restart) and leaves the system paused.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  /// Emits `count` particles now from the shape, whether playing or not.
  void Emit(int count);
  void EmitWith(const EmitParams& params, int count);

  /// Playing: emitting or paused mid-cycle, not stopped.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  /// Playing or with live particles (withChildren: or any child is).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle's position in the world.
  Vector3 WorldPosition(const Particle& p) const;
  /// World-space box around the particles' centres, grown by the largest half size (as of the last step).
  Bounds worldBounds() const;

  /// Advances this system alone by `seconds` (the frame step calls it with this frame's time).
  void Advance(float seconds);
  /// The frame step: every enabled system on an active object advances once (step 4).
  static void AdvanceAll();
  /// Enabled systems on active objects, in enable order.
  static const std::vector<ParticleSystem*>& allSystems();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<ParticleSystem*> Family(bool withChildren);
  void PlaySelf();
  void Restart();
  void Step(float dt);
  void EmitOver(float from, float to, float stepEnd, float total);
  void Spawn(const EmitParams* params, float preAge);
  void UpdateParticles(float dt);
  void FinishIfDone();
  Vector3 GravityInSpace() const;

  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;         ///< into the cycle
  float delayLeft_ = 0;
  double rateCarry_ = 0;   ///< fraction of a particle owed by the rate
  bool seeded_ = false;
  bool stopArmed_ = false;  ///< the stop action is still due for this play
  ParticleRandom rng_;
  std::vector<Particle> particles_;
  Bounds bounds_;  ///< in the simulation space
  float maxHalfSize_ = 0;
};

}  // namespace pel
