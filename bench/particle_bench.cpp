// Frame cost of particles: 5,000 live particles in 10 systems (every over-lifetime change on,
// blended so the whole lot is sorted), simulation plus the draw-list gather of one camera.
#include <benchmark/benchmark.h>

#include "platform/anim/anim.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"

namespace {

/// Ten systems in a row in front of a camera, each holding 500 particles in steady state.
pel::Camera* Populate() {
  pel::Engine::Reset();
  auto material = std::make_shared<pel::Material>("Particles/Alpha Blended");
  pel::ParticleGradient fade;
  // Alpha rises from 0 to 1 over the first fifth of a particle's life and falls back to 0 at its
  // end; with a 10 second lifetime it peaks at 2 seconds.
  fade.alphaKeys = {{0, 0}, {0.2f, 1}, {1, 0}};
  fade.colorKeys = {{0, {1, 1, 1, 1}}, {1, {1, 0.6f, 0.3f, 1}}};
  for (int i = 0; i < 10; ++i) {
    auto* go = pel::GameObject::Create("Fx");
    // Kept inactive while it is configured, because the system plays on awake and must not start
    // with default settings.
    go->SetActive(false);
    // The x positions run from -10 to 8 in steps of 2, all at depth 10.
    go->transform()->SetPosition({static_cast<float>(i - 5) * 2.0f, 0, 10});
    auto* ps = go->AddComponent<pel::ParticleSystem>();
    ps->main.duration = 10;
    ps->main.prewarm = true;
    // Twice the expected count, so the cap does not limit emission.
    ps->main.maxParticles = 1000;
    ps->main.startLifetime = 10.0f;
    ps->main.startSpeed = pel::ParticleCurve::Range(0.2f, 0.6f);
    ps->main.startSize = pel::ParticleCurve::Range(0.1f, 0.3f);
    ps->main.startRotation = pel::ParticleCurve::Range(0, 360);
    ps->main.gravityModifier = 0.01f;
    // Odd systems simulate in world space and even ones in local space, five of each, so both
    // paths are in the figure.
    ps->main.simulationSpace = i % 2 ? pel::ParticleSimulationSpace::World : pel::ParticleSimulationSpace::Local;
    // Rate times lifetime gives the steady count: 50 per second for 10 seconds is 500 per system,
    // 5,000 in all.
    ps->emission.rateOverTime = 50.0f;
    ps->shape.shapeType = pel::ParticleShapeType::Sphere;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = pel::ParticleColor::FromGradient(fade);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = pel::ParticleCurve::FromCurve(pel::Curve::EaseInOut(0, 0.5f, 1, 1.5f));
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = pel::ParticleCurve::Range(-30, 30);
    // All ten systems share this one material.
    ps->renderer.material = material;
    go->SetActive(true);  // plays on awake, prewarmed
  }
  auto* cam = pel::GameObject::Create("Camera")->AddComponent<pel::Camera>();
  cam->transform()->SetPosition({0, 0, -15});  // every system in view
  pel::Engine::Step();
  int live = 0;
  for (auto* s : pel::ParticleSystem::allSystems()) live += s->particleCount();
  // Aborts if the scene holds clearly fewer particles than the benchmark names promise. The 100
  // below 5,000 leave room for small differences in emission, and unlike an assert this check also
  // works in release builds.
  if (live < 4900) std::abort();
  return cam;
}

// Derives the gather's options from the camera's present state. Projection times world-to-camera
// yields a frustum in world space; swapping the factors would give wrong planes.
pel::ParticleDrawList::Options View(const pel::Camera* cam) {
  pel::ParticleDrawList::Options o;
  o.cull = pel::Frustum::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
  o.layers = cam->cullingMask;
  o.eye = cam->transform()->position();
  o.viewForward = cam->transform()->forward();
  return o;
}

// Reads the list left by the last build, so it must be called after the timed loop and describes
// one frame, not a sum.
void Report(benchmark::State& state, const pel::ParticleDrawList& list) {
  state.counters["particles"] = static_cast<double>(list.instances.size());
  state.counters["batches"] = static_cast<double>(list.batches.size());
}

void BM_ParticlesSimulate5000In10Systems(benchmark::State& state) {
  Populate();
  // Calls the simulation directly instead of Engine::Step, so no other frame work is included.
  for (auto _ : state) pel::ParticleSystem::AdvanceAll();
  pel::Engine::Reset();
}
BENCHMARK(BM_ParticlesSimulate5000In10Systems)->Unit(benchmark::kMicrosecond);

void BM_ParticlesDrawList5000In10Systems(benchmark::State& state) {
  pel::Camera* cam = Populate();
  // Declared outside the loop so that one list is rebuilt on every pass, as opposed to a new one
  // each time.
  pel::ParticleDrawList list;
  // Nothing advances the particles here, so each pass gathers the same set; View is evaluated
  // inside the loop and is part of the time.
  for (auto _ : state) {
    list.Build(View(cam));
    benchmark::DoNotOptimize(list.instances.data());
  }
  Report(state, list);
  pel::Engine::Reset();
}
BENCHMARK(BM_ParticlesDrawList5000In10Systems)->Unit(benchmark::kMicrosecond);

// The per-frame figure: the animate step then the camera's gather, as a rendered frame does them.
void BM_ParticlesFrame5000In10Systems(benchmark::State& state) {
  pel::Camera* cam = Populate();
  pel::ParticleDrawList list;
  for (auto _ : state) {
    // Simulation must precede the gather, so that the list shows the positions of this frame and
    // not the last.
    pel::ParticleSystem::AdvanceAll();
    list.Build(View(cam));
    benchmark::DoNotOptimize(list.instances.data());
  }
  Report(state, list);
  pel::Engine::Reset();
}
BENCHMARK(BM_ParticlesFrame5000In10Systems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
