// BuildorderBrainB: the building pack dealer (pack offers, unlocks, the guaranteed queue and the deck).
#pragma once
#include <memory>
#include <vector>

#include "game/bb_pack.h"
#include "game/inventory.h"
#include "platform/core/core.h"

class TerrainGenerator;

class BuildorderBrainB : public pel::Component {
 public:
  using PackList = std::vector<std::shared_ptr<BBPack>>;
  using GoList = std::vector<pel::Ref<pel::GameObject>>;

  /// Pack indices of the three special packs in files.
  static constexpr int kIndexWaterPlateau = -1;
  static constexpr int kIndexWallPlateau = -2;
  static constexpr int kIndexAncientStatue = -3;
  /// Draws per dealt building before the ratio rule gives up.
  static constexpr int kMaxDraws = 100;
  /// Highest tolerance tried when nothing qualifies.
  static constexpr int kMaxTolerance = 10;

  static inline pel::Ref<BuildorderBrainB> singleton;

  // Authored.
  /// All ordinary packs; their indices are persisted.
  PackList liBBPacksAll;
  std::shared_ptr<BBPack> bbPackWaterPlateau;
  std::shared_ptr<BBPack> bbPackWallPlateau;
  std::shared_ptr<BBPack> bbPackAncientStatue;
  /// The wall plateau building: queued three times per unlock and never put in the deck.
  pel::Ref<pel::GameObject> goWallPlateau;

  // Per island.
  /// Packs not yet unlocked: ordinary packs in list order, then water, wall and statue packs.
  PackList liBBPackUnlockableRemaining;
  /// Kinds unlocked on this island, in unlock order, each once.
  GoList liGoUnlockedBuildings;
  /// The deck: one entry per copy still to be drawn.
  GoList liGoRemaining;
  /// Dealt from the front before the deck.
  GoList liGoGuaranteedNext;
  /// How many of each kind were dealt on this island.
  Inventory<pel::Ref<pel::GameObject>> inventoryReceivedBuildings;
  /// The dealer's own generator state for pack offers, apart from the engine's sequence.
  pel::Random::State randomStateForNextChoice;
  bool bShuffled = false;

  /// Forgets the island's state and initialises it afresh.
  void Reset();
  /// Initialises the per-island state once.
  void CheckShuffled();
  /// The next building to deal, or none when nothing can be dealt.
  pel::GameObject* GoGetBuilding();
  /// Refills the deck from the unlocked kinds that go back into it.
  void ReAddAllUnlockedBuildings();
  /// The ratio rule: a kind tied to another waits until enough of that one were dealt.
  bool BCanGiveOutThisBuilding(pel::GameObject* _go) const;
  /// Unlocks the pack's kinds, queues its buildings and shuffles the deck.
  void UnlockBBPack(const std::shared_ptr<BBPack>& _bbPack);
  /// The packs that qualify now (the special pack of the island's kind alone, if remaining).
  PackList LiBBPacksGetUnlockable();
  bool BCanUlockThisPack(const BBPack& _bbPack, const TerrainGenerator* _terrainGen, int iTolerance) const;
  /// The offer: every qualifying always-show pack, then random picks up to _iAmount in all,
  /// drawn from randomStateForNextChoice; the engine's own sequence is left as it was.
  PackList LiBBPacksGetUnlockable(int _iAmount);
  /// Queues every unlocked kind's per-pack quota (draws from the engine's generator).
  void SetNextGuaranteedBuilings();

  /// Pack indices for files: -1, -2, -3 for the special packs, else the index in liBBPacksAll.
  std::vector<int> LiIBBPacksToIndecies(const PackList& _liBBPacks) const;
  /// The packs named by file indices; an index that names none is a corrupt record.
  pel::Result<PackList> LiBBPackFromIndecies(const std::vector<int>& _liI) const;

 protected:
  void Awake() override;

 private:
  void AppendDeckCopies(pel::GameObject* _go, const TerrainGenerator* _terrain);
};
