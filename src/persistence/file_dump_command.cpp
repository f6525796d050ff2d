// `pelvorin inspect FILE [--rewrite OUT]`: prints a save, archive, statistics or settings file
// as JSON, and can write it again in the current layout.
#include <cstdio>

#include "persistence/game_files.h"
#include "persistence/record_json.h"
#include "platform/app/app.h"
#include "platform/storage/storage.h"

namespace {

int Inspect(const std::vector<std::string>& args) {
  if (args.size() != 1 && !(args.size() == 3 && args[1] == "--rewrite")) {
    std::fprintf(stderr, "usage: pelvorin inspect FILE [--rewrite OUT]\n");
    return 2;
  }
  auto bytes = pel::Storage::ReadFile(args[0]);
  if (!bytes) {
    std::fprintf(stderr, "pelvorin inspect: %s\n", bytes.error().c_str());
    return 1;
  }
  pel::Result<GameFile> file = DecodeGameFile(*bytes);
  if (!file) {
    std::fprintf(stderr, "pelvorin inspect: %s: %s\n", args[0].c_str(), file.error().c_str());
    return 1;
  }
  std::string text = RecordJson(*file).dump(2);
  std::printf("%s\n", text.c_str());
  if (args.size() == 3) {
    pel::Status written = pel::Storage::WriteFileAtomic(args[2], EncodeGameFile(*file));
    if (!written) {
      std::fprintf(stderr, "pelvorin inspect: %s\n", written.error().c_str());
      return 1;
    }
  }
  return 0;
}

pel::detail::CommandRegistrar registrar({"inspect", "FILE [--rewrite OUT]  print a save, statistics or settings file as JSON", Inspect});

}  // namespace
