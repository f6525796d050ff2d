// TO_BasicPlacement: the per-object draw, the bounds test and the spawn marker hand-over.
#include "islands/to_basic_placement.h"

#include "buildings/spawn_position_override.h"
#include "islands/terrain_generator.h"
#include "persistence/save_load_manager.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/render/mesh_filter.h"

// Places a random number of assets around a reference point, one per pass of the loop. A pass
// draws the asset and its offset, poses the operation's own transform as a trial for the bounds
// test, then spawns the object with that pose and hands it to the save manager. The pose outlives
// the pass, so a later operation can use this transform as its reference. Budget waits fall
// between the position draws and the spawn, and again after it.
pel::Routine TO_BasicPlacement::Execute(TerrainGenerator* gen) {
  bExecuteDone = false;
  // The upper end of an integer range is left out, hence the plus one: 1 and 1 give exactly one
  // object.
  const int n = pel::Random::Range(iObjectMinCount, iObjectMaxCount + 1);
  for (int i = 0; i < n; ++i) {
    const AssetDataRandomized drawn = assetData.GetAssetDataRandomized();
    pel::Transform* reference = transReferenceOverride ? transReferenceOverride.get() : gen->transTerrainParent.get();
    pel::Vector3 target = reference ? reference->position() : pel::Vector3(0, 0, 0);
    pel::Vector3 offset(0, 0, 0);
    if (bUsingPositionHeatmap) {
      positionHeatmap.UpdatePixelData();
      const pel::Vector2 p = positionHeatmap.GetRandomPosition();
      const float d = bUseAbsoluteDistance ? fDistanceRange : fRelativeDistanceRange * gen->fRadius;
      // The map's y becomes world z: a point (0.5, -0.2) at a scale of 10 is an offset of (5, 0,
      // -2).
      offset = pel::Vector3(p.x * d, 0, p.y * d);
    } else {
      const float a = pel::Random::Range(-1.0f, 1.0f);
      const float b = pel::Random::Range(-1.0f, 1.0f);
      const pel::Vector3 dir = pel::Normalized(pel::Vector3(a, 0, b));
      const float dist = bUseAbsoluteDistance ? pel::Random::Range(fDistanceToCenterMin, fDistanceToCenterMax)
                                              : pel::Random::Range(fRelativeDistanceMin, fRelativeDistanceMax) * gen->fRadius;
      offset = dir * dist;
    }
    target += offset;
    const pel::GameObject* tmpl = drawn.goAsset.get();
    const pel::Quaternion rot = (tmpl ? tmpl->transform()->localRotation() : pel::IdentityRotation()) * drawn.qRotation();
    if (gen->BPause()) {
      co_await pel::Wait::Frame();
      gen->AfterYield(true);
    }
    // Looked up again, since the template or the container may have gone during the wait.
    tmpl = drawn.goAsset.get();
    if (tmpl && gen->transTerrainParent) {
      pel::Transform* self = transform();
      self->SetPositionAndRotation(target + pel::Vector3(0, pel::Random::Range(fYOffsetMin, fYOffsetMax), 0), rot);
      self->SetLocalScale(drawn.v3Scale);
      bool bPlace = true;
      if (eBoundsBehaviour != BoundsBehaviour::Ignore) {
        const pel::MeshFilter* mf = tmpl->GetComponent<pel::MeshFilter>();
        if (!mf || !mf->sharedMesh()) {
          // The error does not stop the placement; the object is spawned untested.
          pel::Log::Error("[islands] " + tmpl->name + ": no mesh on the template's root for the island bounds test");
        } else {
          pel::Vector3 dir;
          float dist = 0;
          if (!gen->BIsMeshInBounds(mf->sharedMesh().get(), self, dir, dist)) {
            // dir points to the centre and dist is the overshoot, so the farthest vertex is
            // brought back to the radius.
            if (eBoundsBehaviour == BoundsBehaviour::Destroy) bPlace = false;
            else self->SetPosition(self->position() + dir * dist);
          }
        }
      }
      if (bPlace) {
        pel::GameObject* go = pel::Instantiate(tmpl, gen->transTerrainParent.get(), self->position(), self->rotation());
        if (go) {
          go->transform()->SetLocalScale(drawn.v3Scale);
          const std::vector<SpawnPositionOverride*> markers = go->GetComponentsInChildren<SpawnPositionOverride>();
          if (!markers.empty()) {
            // With several markers one is drawn, and this transform takes its pose for whoever
            // refers to it next; without markers it keeps the object's pose.
            const SpawnPositionOverride* m = markers[pel::Random::Range(0, static_cast<int>(markers.size()))];
            self->SetPositionAndRotation(m->transform()->position(), m->transform()->rotation());
            self->SetLocalScale(m->transform()->localScale());
          }
          if (SaveLoadManager* slm = SaveLoadManager::singleton.get())
            slm->SaveIslandObjectToCurrentSaveFile(tmpl, go->transform());
        }
      }
    }
    if (gen->BPause()) {
      co_await pel::Wait::Frame();
      gen->AfterYield(true);
    }
  }
  // Drive stops on this flag, so it must be set before the last wait, which Drive does not resume.
  bExecuteDone = true;
  co_await pel::Wait::Frame();
}

PEL_REGISTER_ENUM(TO_BasicPlacement::BoundsBehaviour) {
  PEL_VALUE(Pushback);
  PEL_VALUE(Destroy);
  PEL_VALUE(Ignore);
}
PEL_REGISTER_COMPONENT(TO_BasicPlacement) {
  PEL_BASE(TerrainOperation);
  PEL_FIELD(assetData);
  PEL_FIELD(transReferenceOverride);
  PEL_FIELD(bUseAbsoluteDistance);
  PEL_FIELD(fDistanceRange);
  PEL_FIELD(fRelativeDistanceRange);
  PEL_FIELD(fYOffsetMin);
  PEL_FIELD(fYOffsetMax);
  PEL_FIELD(positionHeatmap);
  PEL_FIELD(bUsingPositionHeatmap);
  PEL_FIELD(fDistanceToCenterMin);
  PEL_FIELD(fDistanceToCenterMax);
  PEL_FIELD(fRelativeDistanceMin);
  PEL_FIELD(fRelativeDistanceMax);
  PEL_FIELD(iObjectMinCount);
  PEL_FIELD(iObjectMaxCount);
  PEL_FIELD(eBoundsBehaviour);
}
