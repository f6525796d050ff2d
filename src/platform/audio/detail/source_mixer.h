// Mixing of one source's voices into a stereo block: resampling, gains with a short ramp, ends and loops.
#pragma once

namespace pel {
class AudioSource;
namespace detail {

struct SourceMixer {
  /// Adds `frames` of the source to `out` (interleaved stereo at `outRate`), or only advances
  /// its voices when out is null. `heard` is the listener's gain (0 when nobody listens).
  static void Mix(AudioSource& s, float* out, int frames, int outRate, float heard);
  /// Voices the source has sounding (its clip and one-shots).
  static int VoiceCount(const AudioSource& s);
};

}  // namespace detail
}  // namespace pel
