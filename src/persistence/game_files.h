// The three file kinds of the game: save (and archive) files, the statistics file and the
// settings file, each one object-graph stream with its record as root.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/stats.h"
#include "persistence/save_game.h"
#include "persistence/settings_manager.h"
#include "platform/core/result.h"

std::vector<uint8_t> EncodeSaveGame(const SaveGame& _saveGame);
std::vector<uint8_t> EncodeStats(const Stats& _stats);
std::vector<uint8_t> EncodeSettingsData(const SettingsManager::SettingsData& _data);

/// Decoders of untrusted files: any malformed, cut-short or foreign stream is an error naming
/// what was wrong and its byte offset.
pel::Result<SaveGame> DecodeSaveGame(std::span<const uint8_t> _bytes);
pel::Result<Stats> DecodeStats(std::span<const uint8_t> _bytes);
pel::Result<SettingsManager::SettingsData> DecodeSettingsData(std::span<const uint8_t> _bytes);

/// Any of the three, told apart by the root's class name.
using GameFile = std::variant<SaveGame, Stats, SettingsManager::SettingsData>;
pel::Result<GameFile> DecodeGameFile(std::span<const uint8_t> _bytes);
std::vector<uint8_t> EncodeGameFile(const GameFile& _file);
