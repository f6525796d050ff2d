// Records with every field set to a value of its own, for round trips and interop checks.
#pragma once
#include "game/stats.h"
#include "persistence/save_game.h"
#include "persistence/settings_manager.h"

namespace sample {

// Builds transform, statistics, save-game and settings records out of literals and small offsets,
// with no shared state, so that two calls with the same arguments give equal records.
// FilledSaveGame puts the parts together: Transform fills its two transform lists and FilledStats
// its match statistics, while FilledSettings stands alone. Scalars of one record step by one from
// a base, so two swapped counters show up when records are compared.
inline SeriTransform Transform(int i) {
  SeriTransform t;
  // For i = 2 this gives (3, -0.25, 0.002), three magnitudes and both signs in one vector.
  t.sv3Position = SeriVector3({1.5f * i, -2.25f + i, 1e-3f * i});
  t.sv3LocalScale = SeriVector3({1.0f, 0.5f + i, 3.0e7f});
  t.sqRotation.fX = 0.1f * i;
  t.sqRotation.fY = -0.2f;
  t.sqRotation.fZ = 0.3f;
  t.sqRotation.fW = 0.9f + i;  // stored as taken, not normalised
  // Cycles through 0, 1, 2: the indices 10 to 14 used for placeables give 1, 2, 0, 1, 2.
  t.iVariation = i % 3;
  return t;
}

// The base shifts the scalars, so records made with different bases differ: 40 gives a high score
// of 41 and a last island score of 139.
inline Stats FilledStats(bool global, int base) {
  Stats s(global);
  s.iHighscore = base + 1;
  s.iMaxIslandsReachedInAnyOrThisRun = base + 2;
  s.iMaxIslandsReachedInBestRun = base + 3;
  s.iMaxBuildingsInInventoryInAnyOrThisRun = base + 4;
  s.iTotalNegativePoints = base + 5;
  s.iTotalScore = base + 6;
  s.iTotalIslandsReached = base + 7;
  s.iTotalBuildingsBuilt = base + 8;
  s.fTotalTimePlayed = 1234.5678f + base;
  s.iBuildingsBuilt = base + 9;
  s.iReceivedBuildings = base + 10;
  s.iBuildingPacksUnlocked = base + 11;
  s.liIPlacedBuildings = {3, 4, -1, 5};
  s.liIScorePerBuilding = {10, -7, 200, 12};
  s.liIReceivedBuildings = {};
  s.liIRequiredScoreForPack = {5, 15, 30};
  s.liIWentToNextIslandAtScores = {base + 99};
  return s;
}

/// Every list holds elements except two, so that empty lists share their array.
inline SaveGame FilledSaveGame() {
  SaveGame g;
  g.liIStructIds = {101, 102, 103};
  // Ids and transforms belong together by index, so this list must stay as long as the id list
  // above it: three each here, five each for the placeables.
  for (int i = 0; i < 3; ++i) g.liSeriTransformsOfStructIds.push_back(Transform(i));
  g.liIPlaceableIds = {0, -1, 7, 7, 2};
  g.liSeriTransOfPlaceables.reserve(300);  // capacity beyond size: a long null run
  // Starting at 10 keeps these transforms apart from the structures' 0 to 2, so mixed-up lists
  // cannot compare equal.
  for (int i = 0; i < 5; ++i) g.liSeriTransOfPlaceables.push_back(Transform(10 + i));
  g.iDebugLinearIndexIslandGenerator = 4;
  g.randomStateIslandCreation = {11, -22, 33, -44};
  g.liIIslandsInThisRun = {2, 5};
  g.iCurrendIslandGenID = 9;
  // The two ends of the signed 32-bit range: a narrower or unsigned conversion on the way would
  // change them.
  g.randomStateBeforeColorGen = {INT32_MIN, INT32_MAX, 0, 1};
  g.iGameVersion = 3;
  g.iScore = 1234;
  g.liIBuildingInventory = {101, 2, 104, 1};
  g.iRequiredScoreForNextPack = 1300;
  g.iRequiredScoreForLastPack = 1200;
  g.iUnlockedBoosterPacks = 17;
  g.iRequiredScoreForNextIsland = 1500;
  g.iScoreWhenEnteredThisIsland = 800;
  g.iCurrentActiveIsland = 2;
  g.iLastGottenBuildingAmountSave = 6;
  g.liIPlusBuildingButtonsIncludingBuildingCounts = {4, 3};
  g.iGameMode = 1;
  g.bViewingArchivedIsland = true;
  g.bBBrainShuffled = true;
  g.liIBBPackUnlockableRemaining = {-1, -3, 4};
  g.liGoUnlockedBuildings = {101, 102, 103, 104};
  g.liGoRemaining = {};
  g.liGoGuaranteedNext = {104};
  g.liIPlacedBuildings = {101, 102};
  g.liIPlacedBuildingsAmount = {5, 1};
  g.randomStateNextBuildingChoice = {7, 8, 9, 10};
  g.liIBuildingButtonBuildings = {101, 104};
  g.liIBuildingButtonVariations = {123456, -5};
  g.liIBuildingButtonVariationsNext = {};
  g.liIBBPacksCurrentChoice = {0, 2};
  g.statsMatch = FilledStats(false, 40);
  g.bApplyFileDone = true;
  return g;
}

inline SettingsManager::SettingsData FilledSettings() {
  SettingsManager::SettingsData d;
  // Not plain ASCII: in UTF-8 these 13 characters take 20 bytes, so a length counted in characters
  // would cut the text.
  d.gameplayData.currentLanguage = "Português 日本語";
  d.gameplayData.bShowTutorial = true;
  d.gameplayData.enableTooltips = false;
  d.gameplayData.dragCameraInBuildmode = false;
  // Height comes first, then width and rate: this is 1920 x 1080 at 144 Hz.
  d.videoData.resolution = SettingsManager::SettingsData::VideoData::SerializableResolution{1080, 1920, 144};
  d.videoData.fullScreen = true;
  d.videoData.antiAliasing = 8;
  d.videoData.ssao = false;
  d.videoData.vSync = false;
  d.videoData.shadowResolution = 1;
  // Five different values that a float holds exactly, zero among them.
  d.audioData = {0.25f, 0.5f, 0.75f, 0.125f, 0.0f};
  return d;
}

}  // namespace sample
