// The records our files hold, as the stream sees them: class name, library and the members
// in file order. Encoding, decoding and the JSON view all walk these lists.
#pragma once
#include <string_view>

#include "game/stats.h"
#include "persistence/nrbf_format.h"
#include "persistence/save_game.h"
#include "persistence/settings_manager.h"

/// Specialised for every record type: kName, kLibrary, kInline (value types written in place)
/// and Visit(record, visitor), which calls visitor(memberName, field) for each member in order.
template <class T>
struct NrbfRecord;

// The only record here with kInline true: its four fields are written inside the record that holds
// them instead of following as a separate object. The calls in Visit set the order of the values
// in the stream, where no value carries its name beside it, so swapping two lines would change
// which field a stored number belongs to.
template <>
struct NrbfRecord<pel::Random::State> {
  static constexpr std::string_view kName = NrbfNames::kRandomState;
  static constexpr std::string_view kLibrary = NrbfNames::kEngineLibrary;
  // NrbfWriter::Inline gives such a record a negative id. If the first state in a stream gets -7,
  // BeginClass keeps -7 as the id of the class description, and later states write ClassWithId,
  // their own id and then -7.
  static constexpr bool kInline = true;
  // R is deduced, so one Visit serves both a const record, as the JSON view passes, and a mutable
  // one. The visitor is taken by non-const reference and has to be a named object, not a
  // temporary.
  template <class R, class V>
  static void Visit(R& r, V& v) {
    v("s0", r.s0);
    v("s1", r.s1);
    v("s2", r.s2);
    v("s3", r.s3);
  }
};

template <>
struct NrbfRecord<SeriVector3> {
  // A string literal lasts for the whole run, which meets the rule that views in NrbfClassInfo
  // outlive the writer. BeginClass tells classes apart by name alone, without the library, so no
  // two records may share a kName.
  static constexpr std::string_view kName = "SeriVector3";
  // A library name handed to NrbfWriter must be among those given to its constructor, because
  // LibraryId asserts on any other.
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    v("fX", r.fX);
    v("fY", r.fY);
    v("fZ", r.fZ);
  }
};

template <>
struct NrbfRecord<SeriQuaternion> {
  static constexpr std::string_view kName = "SeriQuaternion";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // These names also occur in SeriVector3. They do not clash, since each class record carries
    // its own member list.
    v("fX", r.fX);
    v("fY", r.fY);
    v("fZ", r.fZ);
    v("fW", r.fW);
  }
};

template <>
struct NrbfRecord<SeriTransform> {
  static constexpr std::string_view kName = "SeriTransform";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // A nested record reaches the visitor whole, and the visitor picks the next step from the
    // field's type. The JSON view calls Object for it, which runs that record's own Visit and puts
    // the result under this key.
    v("sv3Position", r.sv3Position);
    v("sv3LocalScale", r.sv3LocalScale);
    v("sqRotation", r.sqRotation);
    v("iVariation", r.iVariation);
  }
};

template <>
struct NrbfRecord<Stats> {
  static constexpr std::string_view kName = "Stats";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // The string is the member's name in the file and its key in the JSON view. The C++ field can
    // be renamed freely, but changing the string changes the format.
    v("bGlobalStats", r.bGlobalStats);
    v("iHighscore", r.iHighscore);
    v("iMaxIslandsReachedInAnyOrThisRun", r.iMaxIslandsReachedInAnyOrThisRun);
    v("iMaxIslandsReachedInBestRun", r.iMaxIslandsReachedInBestRun);
    v("iMaxBuildingsInInventoryInAnyOrThisRun", r.iMaxBuildingsInInventoryInAnyOrThisRun);
    v("iTotalNegativePoints", r.iTotalNegativePoints);
    v("iTotalScore", r.iTotalScore);
    v("iTotalIslandsReached", r.iTotalIslandsReached);
    v("iTotalBuildingsBuilt", r.iTotalBuildingsBuilt);
    v("fTotalTimePlayed", r.fTotalTimePlayed);
    v("iBuildingsBuilt", r.iBuildingsBuilt);
    v("iReceivedBuildings", r.iReceivedBuildings);
    v("iBuildingPacksUnlocked", r.iBuildingPacksUnlocked);
    // SaveGame has a member of the same name. Neither overwrites the other in the JSON view,
    // because each record fills an object of its own.
    v("liIPlacedBuildings", r.liIPlacedBuildings);
    v("liIScorePerBuilding", r.liIScorePerBuilding);
    v("liIReceivedBuildings", r.liIReceivedBuildings);
    v("liIRequiredScoreForPack", r.liIRequiredScoreForPack);
    v("liIWentToNextIslandAtScores", r.liIWentToNextIslandAtScores);
  }
};

// Lists, numbers and nested records are interleaved here, and that order has to stay; grouping
// them by type would move the values. A new member also alters the class record, where BeginClass
// writes the member count, names and types ahead of any value.
template <>
struct NrbfRecord<SaveGame> {
  static constexpr std::string_view kName = "SaveGame";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // A list written through NrbfWriter::Reference leaves only an id at this place. Its elements
    // follow later as a record of their own, after the whole of this one.
    v("liIStructIds", r.liIStructIds);
    v("liSeriTransformsOfStructIds", r.liSeriTransformsOfStructIds);
    v("liIPlaceableIds", r.liIPlaceableIds);
    v("liSeriTransOfPlaceables", r.liSeriTransOfPlaceables);
    v("iDebugLinearIndexIslandGenerator", r.iDebugLinearIndexIslandGenerator);
    v("randomStateIslandCreation", r.randomStateIslandCreation);
    v("liIIslandsInThisRun", r.liIIslandsInThisRun);
    v("iCurrendIslandGenID", r.iCurrendIslandGenID);
    v("randomStateBeforeColorGen", r.randomStateBeforeColorGen);
    v("iGameVersion", r.iGameVersion);
    v("iScore", r.iScore);
    v("liIBuildingInventory", r.liIBuildingInventory);
    v("iRequiredScoreForNextPack", r.iRequiredScoreForNextPack);
    v("iRequiredScoreForLastPack", r.iRequiredScoreForLastPack);
    v("iUnlockedBoosterPacks", r.iUnlockedBoosterPacks);
    v("iRequiredScoreForNextIsland", r.iRequiredScoreForNextIsland);
    v("iScoreWhenEnteredThisIsland", r.iScoreWhenEnteredThisIsland);
    v("iCurrentActiveIsland", r.iCurrentActiveIsland);
    v("iLastGottenBuildingAmountSave", r.iLastGottenBuildingAmountSave);
    v("liIPlusBuildingButtonsIncludingBuildingCounts", r.liIPlusBuildingButtonsIncludingBuildingCounts);
    v("iGameMode", r.iGameMode);
    v("bViewingArchivedIsland", r.bViewingArchivedIsland);
    v("bBBrainShuffled", r.bBBrainShuffled);
    v("liIBBPackUnlockableRemaining", r.liIBBPackUnlockableRemaining);
    v("liGoUnlockedBuildings", r.liGoUnlockedBuildings);
    v("liGoRemaining", r.liGoRemaining);
    v("liGoGuaranteedNext", r.liGoGuaranteedNext);
    v("liIPlacedBuildings", r.liIPlacedBuildings);
    v("liIPlacedBuildingsAmount", r.liIPlacedBuildingsAmount);
    v("randomStateNextBuildingChoice", r.randomStateNextBuildingChoice);
    v("liIBuildingButtonBuildings", r.liIBuildingButtonBuildings);
    v("liIBuildingButtonVariations", r.liIBuildingButtonVariations);
    v("liIBuildingButtonVariationsNext", r.liIBuildingButtonVariationsNext);
    v("liIBBPacksCurrentChoice", r.liIBBPacksCurrentChoice);
    v("statsMatch", r.statsMatch);
    v("bApplyFileDone", r.bApplyFileDone);
  }
};

using SettingsData = SettingsManager::SettingsData;

template <>
struct NrbfRecord<SettingsData> {
  // The plus sign is how .NET spells a nested class, where C++ writes two colons. The full path is
  // part of the name, so the nested records below repeat it.
  static constexpr std::string_view kName = "SettingsManager+SettingsData";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // The records for these three parts are specialised further down. That works because Visit is
    // a template: its calls are resolved when a visitor is applied, after the whole header has
    // been read.
    v("gameplayData", r.gameplayData);
    v("videoData", r.videoData);
    v("audioData", r.audioData);
  }
};

template <>
struct NrbfRecord<SettingsData::GameplayData> {
  static constexpr std::string_view kName = "SettingsManager+SettingsData+GameplayData";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // Some names carry a type prefix and some do not, so take each string from the field as it
    // stands rather than from a pattern.
    v("currentLanguage", r.currentLanguage);
    v("bShowTutorial", r.bShowTutorial);
    v("enableTooltips", r.enableTooltips);
    v("dragCameraInBuildmode", r.dragCameraInBuildmode);
  }
};

template <>
struct NrbfRecord<SettingsData::VideoData> {
  static constexpr std::string_view kName = "SettingsManager+SettingsData+VideoData";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    v("resolution", r.resolution);
    v("fullScreen", r.fullScreen);
    v("antiAliasing", r.antiAliasing);
    v("ssao", r.ssao);
    v("vSync", r.vSync);
    v("shadowResolution", r.shadowResolution);
  }
};

template <>
struct NrbfRecord<SettingsData::VideoData::SerializableResolution> {
  static constexpr std::string_view kName = "SettingsManager+SettingsData+VideoData+SerializableResolution";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    // Height goes before width: a 1920 by 1080 resolution is visited as 1080, then 1920, then the
    // refresh rate.
    v("height", r.height);
    v("width", r.width);
    v("refreshRate", r.refreshRate);
  }
};

template <>
struct NrbfRecord<SettingsData::AudioData> {
  static constexpr std::string_view kName = "SettingsManager+SettingsData+AudioData";
  static constexpr std::string_view kLibrary = NrbfNames::kGameLibrary;
  static constexpr bool kInline = false;
  template <class R, class V>
  static void Visit(R& r, V& v) {
    v("volumeMaster", r.volumeMaster);
    v("volumeWorld", r.volumeWorld);
    v("volumeScore", r.volumeScore);
    v("volumeMusic", r.volumeMusic);
    v("volumeUI", r.volumeUI);
  }
};

// True just for types with a specialisation above: the general template is declared but not
// defined, so asking it for kName makes the test false instead of stopping the build. Declare a
// new specialisation before the concept is first tested with its type.
template <class T>
concept IsNrbfRecord = requires { NrbfRecord<T>::kName; };
