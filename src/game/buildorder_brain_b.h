// BuildorderBrainB: the building pack dealer.
#pragma once
#include "platform/core/core.h"

class BuildorderBrainB : public pel::Component {
 public:
  static inline pel::Ref<BuildorderBrainB> singleton;

  /// The next building to deal, or none.
  pel::GameObject* GoGetBuilding();
  /// Queues the per-pack quota of every unlocked building.
  void SetNextGuaranteedBuilings();
  /// Forgets the island's unlocks and deck.
  void Reset();

 protected:
  void Awake() override;
};
