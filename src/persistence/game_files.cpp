// Encoders and decoders of the game's three file kinds.
#include "persistence/game_files.h"

#include "persistence/nrbf_codec.h"
#include "persistence/nrbf_reader.h"

namespace {

constexpr std::string_view kSaveLibraries[] = {NrbfNames::kGameLibrary, NrbfNames::kEngineLibrary};
constexpr std::string_view kGameLibraryOnly[] = {NrbfNames::kGameLibrary};

template <class T>
pel::Result<T> DecodeFile(std::span<const uint8_t> bytes) {
  pel::Result<NrbfGraph> g = NrbfReader::Parse(bytes);
  if (!g) return pel::Result<T>::Fail(g.error());
  return nrbf_detail::Decode<T>(*g);
}

}  // namespace

std::vector<uint8_t> EncodeSaveGame(const SaveGame& _saveGame) {
  return nrbf_detail::Encode(_saveGame, kSaveLibraries);
}

std::vector<uint8_t> EncodeStats(const Stats& _stats) { return nrbf_detail::Encode(_stats, kGameLibraryOnly); }

std::vector<uint8_t> EncodeSettingsData(const SettingsManager::SettingsData& _data) {
  return nrbf_detail::Encode(_data, kGameLibraryOnly);
}

pel::Result<SaveGame> DecodeSaveGame(std::span<const uint8_t> _bytes) { return DecodeFile<SaveGame>(_bytes); }
pel::Result<Stats> DecodeStats(std::span<const uint8_t> _bytes) { return DecodeFile<Stats>(_bytes); }
pel::Result<SettingsManager::SettingsData> DecodeSettingsData(std::span<const uint8_t> _bytes) {
  return DecodeFile<SettingsManager::SettingsData>(_bytes);
}
