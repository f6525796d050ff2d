// Ogg Vorbis decoding through stb_vorbis, bounded for files from outside.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/result.h"

namespace pel::detail {

struct DecodedOgg {
  int channels = 1;
  int frequency = 44100;
  std::vector<float> samples;  ///< interleaved
};

/// Mono or stereo streams only; longer than three minutes (at 48 kHz) is refused.
Result<DecodedOgg> DecodeOgg(const unsigned char* data, size_t size);

}  // namespace pel::detail
