// BirdSpawner: the spawn timer, the attempts and the flight path test.
#include "islands/bird_spawner.h"

#include <string>

#include "islands/ambient_random.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/physics/physics.h"

// Every draw goes through the ambient sequence: how many birds fly, and when, must not shift the
// game's own draws (the dealt buildings).
void BirdSpawner::Start() {
  AmbientRandom ambient;
  // Without this first draw the interval would be 0 and the first Update would start a spawn at
  // once.
  fCurrSpawnInterval = pel::Random::Range(fSpawnIntervalMinMax.x, fSpawnIntervalMinMax.y);
}

void BirdSpawner::Update() {
  if (fTimer >= fCurrSpawnInterval) {
    StartRoutine(TryToSpawn());
    // The interval counts from the start of a search, not from a release, so a new search can
    // begin while an earlier one is still trying.
    fTimer = 0;
    // Opened after StartRoutine so that it cannot enclose the routine's own guard. A nested guard
    // starts from the state stored before the outer one began, so both would draw the same values.
    AmbientRandom ambient;
    fCurrSpawnInterval = pel::Random::Range(fSpawnIntervalMinMax.x, fSpawnIntervalMinMax.y);
  }
  fTimer += pel::Time::deltaTime;
}

pel::Vector3 BirdSpawner::V3GetPositionInBounds() const {
  const pel::Vector3 c = transform()->position();
  const pel::Vector3 h = v3SpawnBounds * 0.5f;
  // Separate statements fix the draw order as x, y, z. A height of 4 around a centre at y = 20
  // gives values from 18 to 22.
  const float x = pel::Random::Range(c.x - h.x, c.x + h.x);
  const float y = pel::Random::Range(c.y - h.y, c.y + h.y);
  const float z = pel::Random::Range(c.z - h.z, c.z + h.z);
  return {x, y, z};
}

bool BirdSpawner::BEvaluateSpawnPos(const pel::Vector3& v3Pos, const pel::GameObject* goBirdGroup) {
  if (!goBirdGroup) return false;
  // TryToSpawn instantiates the group with this same local rotation, so the path tested is the way
  // the group will face.
  const pel::Vector3 dir = goBirdGroup->transform()->localRotation() * pel::vec3::forward;
  pel::RaycastHit hit;
  bool blocked =
      pel::Physics::SphereCast(v3Pos, kFlightPathRadius, dir, hit, kFlightPathLength, pel::Physics::kDefaultRaycastLayers);
  // A cast passes through whatever it starts in, so a start inside a tree or a rock is refused here.
  if (!blocked) {
    overlaps_.clear();
    blocked = pel::Physics::OverlapSphere(v3Pos, kFlightPathRadius, overlaps_, pel::Physics::kDefaultRaycastLayers) > 0;
    // Gives the debug log below a collider to name, as the cast found none.
    if (blocked) hit.collider = overlaps_.front();
  }
  if (bDebugShowFlightPaths) {
    const pel::Vector3 end = v3Pos + dir * kFlightPathLength;
    pel::Log::Info("[islands] flight path (" + std::to_string(v3Pos.x) + ", " + std::to_string(v3Pos.y) + ", " +
                   std::to_string(v3Pos.z) + ") to (" + std::to_string(end.x) + ", " + std::to_string(end.y) + ", " +
                   std::to_string(end.z) + ")");
    if (blocked && hit.collider) pel::Log::Info("Hit " + hit.collider->gameObject()->name);
    pel::Log::Info("Attempt " + std::to_string(iAttempt_) + ", Flightpath free: " + (blocked ? "False" : "True"));
  }
  return !blocked;
}

pel::Routine BirdSpawner::TryToSpawn() {
  if (arBirdGroupPrefabs.empty()) co_return;
  for (int frames = 0; frames <= 99999; ++frames) {
    pel::GameObject* released = nullptr;
    pel::Vector3 at;
    {
      // The guard lives in this inner block so that it ends before the co_await. Held across
      // frames, it would make the game draw from the ambient sequence.
      AmbientRandom ambient;
      for (int a = 0; a < iMaxSpawnAttemptsPerFrame && !released; ++a) {
        ++iAttempt_;
        const pel::Vector3 p = V3GetPositionInBounds();
        const int i = pel::Random::Range(0, static_cast<int>(arBirdGroupPrefabs.size()));
        // An empty slot uses up an attempt and the loop goes on.
        pel::GameObject* group = arBirdGroupPrefabs[static_cast<size_t>(i)].get();
        if (group && BEvaluateSpawnPos(p, group)) {
          released = group;
          at = p;
        }
      }
    }
    if (released) {
      pel::Instantiate(released, at, released->transform()->localRotation());
      co_return;
    }
    co_await pel::Wait::Frame();
  }
}

PEL_REGISTER_COMPONENT(BirdSpawner) {
  PEL_FIELD(v3SpawnBounds);
  PEL_FIELD(bShowSpawnBoundGizmo);
  PEL_FIELD(fSpawnIntervalMinMax);
  PEL_FIELD(iMaxSpawnAttemptsPerFrame);
  PEL_FIELD(arBirdGroupPrefabs);
  PEL_FIELD(bDebugShowFlightPaths);
}
