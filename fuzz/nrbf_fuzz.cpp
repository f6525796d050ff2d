// Fuzz target for the file decoders: no input may crash, hang or grow memory without bound,
// and whatever decodes must write and decode again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/game_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  pel::Result<GameFile> file = DecodeGameFile(bytes);
  if (file) {
    std::vector<uint8_t> written = EncodeGameFile(*file);
    pel::Result<GameFile> again = DecodeGameFile(written);
    if (!again || EncodeGameFile(*again) != written) std::abort();
  }
  (void)DecodeSaveGame(bytes);
  (void)DecodeStats(bytes);
  (void)DecodeSettingsData(bytes);
  return 0;
}
