// ProximityManager: the radius queries behind building scores.
#include "buildings/proximity_manager.h"

#include <algorithm>

#include "buildings/structure_id.h"
#include "platform/content/registry.h"
#include "platform/physics/physics.h"

namespace {

// Ids of the given templates; none templates and templates without an id are skipped.
void CollectIds(const std::vector<pel::Ref<pel::GameObject>>& templates, std::vector<int>& ids) {
  ids.clear();
  for (const pel::Ref<pel::GameObject>& t : templates) {
    if (!t) continue;
    if (const StructureID* id = StructureID::Of(t.get())) ids.push_back(id->iID);
  }
}

bool Holds(const std::vector<pel::Ref<pel::GameObject>>& list, const pel::GameObject* go) {
  for (const auto& r : list)
    if (r.unchecked() == go) return true;
  return false;
}

}  // namespace

void ProximityManager::Awake() { singleton = this; }

void ProximityManager::CollectAround(const pel::Vector3& position, const std::vector<int>& ids, float radius,
                                     std::vector<pel::Ref<pel::GameObject>>& out) {
  pel::Physics::OverlapSphere(position, radius, scratchHits_, layerMaskStructures);
  // Hits come in creation order, so the colliders of one structure mostly follow each other.
  const pel::GameObject* lastRoot = nullptr;
  for (pel::Collider* c : scratchHits_) {
    // Structures carry their colliders on direct children of their root.
    pel::Transform* parent = c->transform()->parent();
    if (!parent) continue;
    pel::GameObject* root = parent->gameObject();
    if (root == lastRoot) continue;  // same structure as the previous hit: already decided
    lastRoot = root;
    const StructureID* id = StructureID::Of(root);
    if (!id || std::find(ids.begin(), ids.end(), id->iID) == ids.end() || Holds(out, root)) continue;
    out.emplace_back(root);
  }
}

std::vector<pel::Ref<pel::GameObject>> ProximityManager::LiFindGameObjectsInRadius(const pel::Vector3& _v3Position,
                                                                                   const pel::Ref<pel::GameObject>& _goFind,
                                                                                   float _fRadius) {
  return LiFindGameObjectsInRadius(_v3Position, std::vector<pel::Ref<pel::GameObject>>{_goFind}, _fRadius);
}

std::vector<pel::Ref<pel::GameObject>> ProximityManager::LiFindGameObjectsInRadius(
    const pel::Vector3& _v3Position, const std::vector<pel::Ref<pel::GameObject>>& _liGoFind, float _fRadius) {
  std::vector<int> ids;
  CollectIds(_liGoFind, ids);
  std::vector<pel::Ref<pel::GameObject>> result;
  CollectAround(_v3Position, ids, _fRadius, result);
  return result;
}

const std::vector<pel::Ref<pel::GameObject>>& ProximityManager::LiFindGameObjectsInRadius(
    const std::vector<pel::Vector3>& _liV3Position, const std::vector<pel::Ref<pel::GameObject>>& _liGoFind,
    float _fRadius) {
  liGoReturn3.clear();
  CollectIds(_liGoFind, scratchIds_);
  // Each point's structures not yet found by an earlier point, in order.
  for (const pel::Vector3& position : _liV3Position) CollectAround(position, scratchIds_, _fRadius, liGoReturn3);
  return liGoReturn3;
}

PEL_REGISTER_COMPONENT(ProximityManager) { PEL_FIELD(layerMaskStructures); }
