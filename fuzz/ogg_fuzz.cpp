// Fuzz target for Ogg Vorbis clips: any bytes decode to a bounded mono or stereo clip or fail with a message.
#include <cstdint>
#include <cstdlib>

#include "platform/audio/detail/ogg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto r = pel::detail::DecodeOgg(data, size);
  if (r) {
    if (r->channels < 1 || r->channels > 2 || r->samples.empty() || r->samples.size() % r->channels != 0) std::abort();
    for (float s : r->samples)
      if (!(s >= -1 && s <= 1)) std::abort();
  } else if (r.error().empty()) {
    std::abort();
  }
  return 0;
}
