// IslandPreview: a scene that makes one island on its own (for `pelvorin island N` and screenshots).
#pragma once
#include <string>

#include "islands/island_placement_summary.h"
#include "platform/core/core.h"

/// Starts the creation of one island once the scene has started, and reports when it is done.
class IslandPreview : public pel::Component {
 public:
  /// 1-based island number of the choice screen.
  int iIsland = 1;
  /// Seed of the creation state (the state a save record would hold).
  int iSeed = 0;
  /// Budget per frame given to the island's generator; negative keeps the authored one.
  float fBudgetMs = -1.0f;

  bool bStarted = false;
  bool bDone = false;
  int iFrames = 0;  ///< frames from the start of the creation to its end
  int iIslandSeed = -1;
  double fLargestFrameMs = 0;
  double fTotalMs = 0;
  IslandPlacementSummary summary;

  /// Loads content/scenes/island_preview.json and adds a preview for the island; false when the scene fails.
  static IslandPreview* Build(int _iIsland, int _iSeed, float _fBudgetMs);
  /// The report as one JSON object.
  std::string StrJson() const;

 protected:
  void Update() override;

 private:
  bool bBudgetSet_ = false;
};
