// TerrainGenerator: the generation routine, the frame budget, the container, colours and the bounds test.
#include "islands/terrain_generator.h"

#include <algorithm>
#include <cmath>

#include "islands/terrain_operation.h"
#include "persistence/save_load_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/mesh.h"

// Builds an island over many frames so that no single frame has to carry the whole cost.
// TerrainGeneration makes the container, chooses colours and then drives the child operations in
// sibling order; those that place assets put them in that container. The random sequence is shared
// with the rest of the program, so a budget wait is wrapped: BPause parks the state, the caller
// waits, and AfterYield puts it back. One stopwatch serves the generator and its operations as the
// budget clock, while a second one measures work for the statistics.
void TerrainGenerator::Awake() { singleton = this; }

bool TerrainGenerator::BShouldYield() {
  // Fractional milliseconds: a budget under 1 ms still slices the work.
  return stopWatch.elapsedMilliseconds() >= fTimeBudgetPerFrameMs;
}

void TerrainGenerator::BeforeYield() {
  fLargestBudgetFrameMs = std::max(fLargestBudgetFrameMs, stopWatch.elapsedMilliseconds());
  randomStateTerrain = pel::Random::GetState();
  bParked = true;
}

void TerrainGenerator::AfterYield(bool _bResetStopwatch) {
  if (_bResetStopwatch) stopWatch.Restart();
  // Calling this without a park before it would bring back an older state and repeat draws already
  // used.
  pel::Random::SetState(randomStateTerrain);
  bParked = false;
}

bool TerrainGenerator::BPause() {
  if (!BShouldYield()) return false;
  BeforeYield();
  return true;
}

void TerrainGenerator::BeginWork() { workWatch_.Restart(); }

void TerrainGenerator::EndWork() {
  const double ms = workWatch_.elapsedMilliseconds();
  workWatch_.Reset();
  ++iWorkFrames;
  fTotalWorkMs += ms;
  fLargestFrameWorkMs = std::max(fLargestFrameWorkMs, ms);
}

pel::Routine TerrainGenerator::TerrainGeneration(int _iSeed) {
  iWorkFrames = 0;
  fLargestFrameWorkMs = fTotalWorkMs = fLargestBudgetFrameMs = 0;
  bTerrainGenerationDone = false;
  co_await pel::Wait::Frame();
  // The work watch is closed before a wait and opened after it, so idle time between frames is not
  // counted.
  BeginWork();

  stopWatch.Restart();
  if (_iSeed >= 0) pel::Random::InitState(_iSeed);
  randomStateTerrain = pel::Random::GetState();
  bool bParentCreated = false;
  if (!BShouldYield()) {
    CreateNewIslandParent();
    bParentCreated = true;
  }
  BeforeYield();
  EndWork();
  co_await pel::Wait::Frame();
  BeginWork();
  if (!bParentCreated) {
    AfterYield(true);
    CreateNewIslandParent();
    BeforeYield();
    EndWork();
    co_await pel::Wait::Frame();
    BeginWork();
  }

  AfterYield(true);
  // Taken before the first colour draw, so the colour choice can be repeated from it.
  SaveLoadManager::saveGameCurrent.randomStateBeforeColorGen = pel::Random::GetState();
  GenerateColors();
  if (BPause()) {
    EndWork();
    co_await pel::Wait::Frame();
    BeginWork();
    AfterYield(true);
  }

  // The recipe starts from the seed's first value whatever the colour choice drew.
  if (_iSeed >= 0) pel::Random::InitState(_iSeed);

  // The container made above is a child of this object too; a child without an operation is passed
  // over.
  for (int i = 0; i < transform()->childCount(); ++i) {
    pel::Transform* child = transform()->GetChild(i);
    if (TerrainOperation* op = child ? child->gameObject()->GetComponent<TerrainOperation>() : nullptr) {
      pel::Routine drive = TerrainOperation::Drive(op, this);
      // Parking the random state is up to the operation; this loop only passes its waits on and
      // keeps the work count.
      while (drive.MoveNext()) {
        EndWork();
        co_await pel::Wait::Frame();
        BeginWork();
      }
    }
    if (BPause()) {
      EndWork();
      co_await pel::Wait::Frame();
      BeginWork();
      AfterYield(true);
    }
  }

  bTerrainGenerationDone = true;
  EndWork();
  co_await pel::Wait::Frame();
}

void TerrainGenerator::CreateNewIslandParent() {
  if (pel::Transform* old = transTerrainParent.get()) pel::Destroy(old->gameObject());
  pel::GameObject* parent = pel::GameObject::Create("Island Parent", transform());
  parent->transform()->SetLocalPositionAndRotation(pel::Vector3(0, 0, 0), pel::IdentityRotation());
  parent->transform()->SetLocalScale(pel::Vector3(1, 1, 1));
  transTerrainParent = parent->transform();
}

void TerrainGenerator::GenerateColors() {
  ColorGenerator* colors = ColorGenerator::singleton.get();
  if (!colors) return;
  std::shared_ptr<ColorSetup> chosen;
  if (!overrideColorSetups.empty()) {
    std::vector<std::shared_ptr<ColorSetup>> pool;
    for (const ColorGenerator::OverrideColorSetup& entry : overrideColorSetups) {
      // Drawn before the null test, so an entry without a setup still uses up one value and the
      // later draws do not shift.
      const float u = pel::Random::value();
      const float f = std::fmod(entry.fProbability, 1.0f);
      // A weight of 2.3 gives three copies when the draw is under 0.3 and two otherwise, so 2.3 on
      // average; a whole number gives exactly that many.
      const float count = u < f ? std::ceil(entry.fProbability) : std::floor(entry.fProbability);
      if (!entry.colorSetup) continue;
      for (int k = 0; k < static_cast<int>(count); ++k) pool.push_back(entry.colorSetup);
    }
    if (!pool.empty()) chosen = pool[pel::Random::Range(0, static_cast<int>(pool.size()))];
  }
  colors->GenerateColorScheme(chosen);
}

bool TerrainGenerator::BIsMeshInBounds(const pel::Mesh* _mesh, const pel::Transform* _transReference,
                                       pel::Vector3& _v3Direction, float& _fDistance) const {
  pel::Vector3 centre = transTerrainParent ? transTerrainParent->position() : transform()->position();
  centre.y = 0;
  float largest = 0;
  _v3Direction = pel::Vector3(0, 0, 0);
  if (_mesh && _transReference) {
    for (const pel::Vector3& v : _mesh->vertices()) {
      pel::Vector3 w = _transReference->TransformPoint(v);
      w.y = 0;
      const pel::Vector3 toCentre = centre - w;
      const float d = pel::Magnitude(toCentre);
      // Starting from zero, only a positive distance gets in, so the division below has a nonzero
      // divisor.
      if (d > largest) {
        largest = d;
        _v3Direction = toCentre / d;
      }
    }
  }
  // A farthest vertex 2.5 from the centre with a radius of 2 gives 0.5, the distance to move
  // inwards; within the radius the value is zero or negative.
  _fDistance = largest - fRadius;
  return largest <= fRadius;
}

// Seed, time budget and container stay as they are; a new fact has to be added here by hand to
// travel with a variant.
void TerrainGenerator::CopyFactsFrom(const TerrainGenerator& o) {
  fRadius = o.fRadius;
  overrideColorSetups = o.overrideColorSetups;
  bWaterHeavy = o.bWaterHeavy;
  bVertical = o.bVertical;
  bSnow = o.bSnow;
  bAncient = o.bAncient;
  bAllowGrassUnlocks = o.bAllowGrassUnlocks;
  bAllowSandUnlocks = o.bAllowSandUnlocks;
  bAllowRockUnlocks = o.bAllowRockUnlocks;
  bAllowWoodUnlocks = o.bAllowWoodUnlocks;
  bAllowGoldUnlocks = o.bAllowGoldUnlocks;
}

PEL_REGISTER_COMPONENT(TerrainGenerator) {
  PEL_FIELD(fTimeBudgetPerFrameMs);
  PEL_FIELD(fRadius);
  PEL_FIELD(iIslandSeed);
  PEL_FIELD(overrideColorSetups);
  PEL_FIELD(bWaterHeavy);
  PEL_FIELD(bVertical);
  PEL_FIELD(bSnow);
  PEL_FIELD(bAncient);
  PEL_FIELD(bAllowGrassUnlocks);
  PEL_FIELD(bAllowSandUnlocks);
  PEL_FIELD(bAllowRockUnlocks);
  PEL_FIELD(bAllowWoodUnlocks);
  PEL_FIELD(bAllowGoldUnlocks);
  PEL_FIELD(fScoreGoalMultiplyer);
  PEL_FIELD(iScoreGoalOffset);
}

PEL_RESET_HOOK(terrain_generation_clock) { TerrainGenerator::clockSource = &pel::Stopwatch::SteadyNanoseconds; }
