// BBPack: an authored building pack, its unlock conditions and its description text.
#pragma once
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/i18n/localized_string.h"

class BBPack {
 public:
  /// Season: Winter = snow islands only, Summer = islands without snow only.
  enum class EAvailableIn : int { Winter = 0, Summer = 1, Both = 2 };

  pel::LocalizedString strPackName;
  /// Holds the placeholder "{building_names}".
  pel::LocalizedString strPackDescriptionTemplate{"Tooltips/Building Pack Description Template 01"};
  /// Icon shown on the choice screen.
  pel::Ref<pel::GameObject> goPackIcon;
  /// The building kinds the pack unlocks, in dealing order.
  std::vector<pel::Ref<pel::GameObject>> liGoBuildings;
  /// Kinds that should be unlocked before this pack is offered.
  std::vector<pel::Ref<pel::GameObject>> liGoRequirements;
  /// How many of the requirements may be missing.
  int iRequirementJokers = 0;
  /// Minimum number of unlocked kinds.
  int iMinimumRequiredTotalUnlocks = 0;
  bool bRequiresGrass = false;
  bool bRequiresSand = false;
  bool bRequiresRock = false;
  bool bRequiresWood = false;
  bool bRequiresGold = false;
  bool bRequiresNoSand = false;
  EAvailableIn eAvailableIn = EAvailableIn::Both;
  /// Offered whenever it qualifies, on top of the random picks.
  bool bAlwaysShowWhenAvailable = false;

  /// The localised name.
  std::string StrPackName() const { return strPackName.Get(); }
  std::string StrPackDescription() const { return GenerateTooltip(); }
  /// The description template with "{building_names}" replaced by the buildings' names,
  /// the last one joined with the localised "and" outside the highlight.
  std::string GenerateTooltip() const;
};
