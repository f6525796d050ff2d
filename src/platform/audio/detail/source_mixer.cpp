// Linear-interpolating resampler per voice; gains ramp over a block so volume changes do not click.
#include "platform/audio/detail/source_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"

namespace pel::detail {
namespace {

/// Mixes or advances one voice; returns false once it has ended.
bool MixVoice(Voice& v, bool loop, double step, const float target[2], float* out, int frames) {
  const AudioClip& c = *v.clip;
  const int64_t n = c.samples();
  // An empty clip ends at once, which also keeps the fmod calls below from dividing by zero.
  if (n == 0) return false;
  // Nobody needs the samples, so the whole block is skipped in one step. Gains jump to their
  // targets, and the next audible block ramps from there.
  if (!out) {
    v.position += step * frames;
    if (v.position >= static_cast<double>(n)) {
      if (!loop) return false;
      v.position = std::fmod(v.position, static_cast<double>(n));
    }
    v.gain[0] = target[0];
    v.gain[1] = target[1];
    return true;
  }
  // A negative stored gain means the voice has not been mixed yet: it starts at its target instead
  // of fading in.
  float g0[2] = {v.gain[0] < 0 ? target[0] : v.gain[0], v.gain[1] < 0 ? target[1] : v.gain[1]};
  // From 0 to 1 over 4 frames the gains are 0, 0.25, 0.5 and 0.75; the next block then starts at
  // exactly 1.
  const float dl = (target[0] - g0[0]) / frames, dr = (target[1] - g0[1]) / frames;
  const float* d = c.data().data();
  const bool stereo = c.channels() == 2;
  double pos = v.position;
  bool alive = true;
  for (int i = 0; i < frames; ++i) {
    if (pos >= static_cast<double>(n)) {
      if (!loop) {
        alive = false;
        break;
      }
      // A remainder, not one subtraction, because a large step can pass a short clip's end several
      // times: position 10.5 in a clip of 4 becomes 2.5.
      pos = std::fmod(pos, static_cast<double>(n));
    }
    const int64_t at = static_cast<int64_t>(pos);
    const float f = static_cast<float>(pos - static_cast<double>(at));
    // The last frame blends into the first when looping, otherwise into silence (-1).
    const int64_t next = at + 1 < n ? at + 1 : (loop ? 0 : -1);
    float l, r;
    if (stereo) {
      const float l0 = d[2 * at], r0 = d[2 * at + 1];
      const float l1 = next >= 0 ? d[2 * next] : 0, r1 = next >= 0 ? d[2 * next + 1] : 0;
      l = l0 + (l1 - l0) * f;
      r = r0 + (r1 - r0) * f;
    } else {
      const float s0 = d[at], s1 = next >= 0 ? d[next] : 0;
      l = r = s0 + (s1 - s0) * f;
    }
    out[2 * i] += l * (g0[0] + dl * i);
    out[2 * i + 1] += r * (g0[1] + dr * i);
    pos += step;
  }
  v.position = pos;
  v.gain[0] = target[0];
  v.gain[1] = target[1];
  // Reports a voice that ended exactly on the block's edge now, not one block later.
  if (alive && !loop && pos >= static_cast<double>(n)) alive = false;
  return alive;
}

}  // namespace

void SourceMixer::Mix(AudioSource& s, float* out, int frames, int outRate, float heard) {
  // A paused source keeps its positions as well as staying silent. The frame check also protects
  // the ramp's division.
  if (s.paused_ || frames <= 0 || std::isnan(s.pitch)) return;
  float gain = (s.volume >= 0 ? std::min(s.volume, 1.0f) : 0.0f) * heard * (s.mute ? 0.0f : 1.0f);
  if (const AudioMixerGroupRef& g = s.outputAudioMixerGroup; g.mixer)
    gain *= g.mixer->Gain(g.group.empty() ? 0 : g.mixer->FindGroup(g.group));
  const float pan = std::isnan(s.panStereo) ? 0.0f : std::clamp(s.panStereo, -1.0f, 1.0f);
  // Balance rather than equal power: pan 0.5 gives left 0.5 and right 1, and the centre leaves
  // both at 1.
  const float side[2] = {std::min(1.0f, 1 - pan), std::min(1.0f, 1 + pan)};
  // Negative pitch becomes 0, so a voice stands still rather than playing backwards.
  const double pitch = std::clamp(static_cast<double>(s.pitch), 0.0, 4.0);

  auto play = [&](Voice& v, bool loop) {
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz advances by 0.5.
    const double step = pitch * v.clip->frequency() / outRate;
    const float target[2] = {gain * v.volumeScale * side[0], gain * v.volumeScale * side[1]};
    return MixVoice(v, loop, step, target, out, frames);
  };
  // The main voice is rewound when it ends, so its slot can be reused from the start.
  if (s.main_.active && !play(s.main_, s.loop)) {
    s.main_.active = false;
    s.main_.position = 0;
  }
  // The predicate does the mixing, so each one-shot is played and, if finished, dropped in the
  // same pass. One-shots never follow the source's loop flag.
  std::erase_if(s.oneShots_, [&](Voice& v) { return !play(v, false); });
}

int SourceMixer::VoiceCount(const AudioSource& s) {
  return (s.main_.active ? 1 : 0) + static_cast<int>(s.oneShots_.size());
}

}  // namespace pel::detail
