// Encoders and decoders of the game's three file kinds.
#include "persistence/game_files.h"

#include "persistence/nrbf_codec.h"
#include "persistence/nrbf_reader.h"

namespace {

// Joins the generic record codec to the game's three record types. Encoding passes a record and
// its library names to nrbf_detail::Encode; decoding parses the bytes into an NrbfGraph and then
// builds the record from it, and a failed parse is returned before any record is built.
// DecodeGameFile chooses the record type by the root's class name and EncodeGameFile chooses the
// encoder by the type the variant holds.
constexpr std::string_view kSaveLibraries[] = {NrbfNames::kGameLibrary, NrbfNames::kEngineLibrary};
constexpr std::string_view kGameLibraryOnly[] = {NrbfNames::kGameLibrary};

// Carries a typed result over to the variant: an error keeps its text, a record becomes the held
// alternative.
template <class T>
pel::Result<GameFile> AsGameFile(pel::Result<T> r) {
  if (!r) return pel::Result<GameFile>::Fail(r.error());
  return GameFile(std::move(r).value());
}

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

pel::Result<GameFile> DecodeGameFile(std::span<const uint8_t> _bytes) {
  pel::Result<NrbfGraph> g = NrbfReader::Parse(_bytes);
  if (!g) return pel::Result<GameFile>::Fail(g.error());
  const NrbfObject& root = *g->Root();
  // ClassOf is asked only for class objects, since a root that is a string or an array has no
  // class.
  std::string_view name = root.kind == NrbfObject::Kind::Class ? std::string_view(g->ClassOf(root).name) : "";
  if (name == NrbfRecord<SaveGame>::kName) return AsGameFile(nrbf_detail::Decode<SaveGame>(*g));
  if (name == NrbfRecord<Stats>::kName) return AsGameFile(nrbf_detail::Decode<Stats>(*g));
  if (name == NrbfRecord<SettingsManager::SettingsData>::kName)
    return AsGameFile(nrbf_detail::Decode<SettingsManager::SettingsData>(*g));
  return pel::Result<GameFile>::Fail("byte " + std::to_string(root.offset) + ": root is " + g->KindName(root) +
                                     ", not a save, statistics or settings record");
}

std::vector<uint8_t> EncodeGameFile(const GameFile& _file) {
  return std::visit(
      [](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        // The last branch takes whatever type is left, so a new alternative in GameFile needs a
        // branch of its own before it.
        if constexpr (std::is_same_v<T, SaveGame>)
          return EncodeSaveGame(r);
        else if constexpr (std::is_same_v<T, Stats>)
          return EncodeStats(r);
        else
          return EncodeSettingsData(r);
      },
      _file);
}
