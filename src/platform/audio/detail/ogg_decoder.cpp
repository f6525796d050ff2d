// stb_vorbis compiled here, and the bounded decode over it.
#include "platform/audio/detail/ogg_decoder.h"

#include <climits>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace pel::detail {
namespace {
constexpr unsigned kMaxFrames = 3u * 60u * 48000u;  // decoded floats stay under ~70 MB
constexpr size_t kArenaBytes = 4u << 20;  // ordinary streams need well under 1 MB
}

Result<DecodedOgg> DecodeOgg(const unsigned char* data, size_t size) {
  if (!data || size == 0 || size > INT_MAX) return Error{"not an Ogg Vorbis stream"};
  // Every allocation of the decoder comes from this arena: a stream whose headers ask for
  // absurd tables fails with "out of memory" instead of reaching for the heap.
  std::vector<char> arena(kArenaBytes);
  stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
  int err = 0;
  stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &err, &alloc);
  if (!v) return Error{"not an Ogg Vorbis stream (stb_vorbis error " + std::to_string(err) + ")"};
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 8000 || info.sample_rate > 192000) {
    stb_vorbis_close(v);
    return Error{"expected a mono or stereo stream at 8..192 kHz"};
  }
  DecodedOgg out;
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
  float buf[4096];
  for (;;) {
    int n = stb_vorbis_get_samples_float_interleaved(v, info.channels, buf, 4096);
    if (n <= 0) break;
    out.samples.insert(out.samples.end(), buf, buf + static_cast<size_t>(n) * info.channels);
    if (out.samples.size() / info.channels > kMaxFrames) {
      stb_vorbis_close(v);
      return Error{"longer than three minutes"};
    }
  }
  stb_vorbis_close(v);
  if (out.samples.empty()) return Error{"an Ogg Vorbis stream without samples"};
  for (float& s : out.samples) s = s < -1 ? -1 : (s > 1 ? 1 : s);
  return out;
}

}  // namespace pel::detail
