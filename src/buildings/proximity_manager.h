// ProximityManager: finds the live structures of given kinds whose colliders reach into spheres.
#pragma once
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"

class ProximityManager : public pel::Component {
 public:
  static inline pel::Ref<ProximityManager> singleton;

  /// The layers on which structure colliders live.
  pel::LayerMask layerMaskStructures;
  /// Result of the multi-point query; overwritten by every multi-point query.
  std::vector<pel::Ref<pel::GameObject>> liGoReturn3;

  /// Structure roots of one kind around one point (a new list).
  std::vector<pel::Ref<pel::GameObject>> LiFindGameObjectsInRadius(const pel::Vector3& _v3Position,
                                                                   const pel::Ref<pel::GameObject>& _goFind, float _fRadius);
  /// Distinct structure roots of the given kinds around one point (a new list).
  std::vector<pel::Ref<pel::GameObject>> LiFindGameObjectsInRadius(const pel::Vector3& _v3Position,
                                                                   const std::vector<pel::Ref<pel::GameObject>>& _liGoFind,
                                                                   float _fRadius);
  /// Distinct structure roots of the given kinds around any of the points, in the shared list.
  const std::vector<pel::Ref<pel::GameObject>>& LiFindGameObjectsInRadius(
      const std::vector<pel::Vector3>& _liV3Position, const std::vector<pel::Ref<pel::GameObject>>& _liGoFind,
      float _fRadius);

 protected:
  void Awake() override;

 private:
  /// Appends to `out` the matching roots around one point that `out` does not hold yet.
  void CollectAround(const pel::Vector3& position, const std::vector<int>& ids, float radius,
                     std::vector<pel::Ref<pel::GameObject>>& out);
  std::vector<int> scratchIds_;
  std::vector<pel::Collider*> scratchHits_;  ///< used within one call only
};
