// AudioSource: play, stop, pause and one-shots; the list of enabled sources the engine mixes.
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pel {
namespace {
// More one-shots than this on one source drop the oldest: a burst of calls stays bounded.
constexpr size_t kMaxOneShots = 32;

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> s;
  return s;
}
}  // namespace

// Empties the list without OnDisable, so the sources' own voices are not touched here.
PEL_RESET_HOOK(audio_sources) { Sources().clear(); }

namespace {
// Validate builds: the mixed list holds only live, enabled sources.
const bool g_sourceCheck = [] {
  Engine::AddValidator([]() -> std::string {
    for (const AudioSource* s : Sources())
      if (!s->IsAlive() || !s->isActiveAndEnabled()) return "audio source list holds a disabled or dead source";
    return {};
  });
  return true;
}();
}  // namespace

const std::vector<AudioSource*>& AudioSource::allSources() { return Sources(); }

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("[audio] " + name() + ": cannot play a disabled audio source");
    return;
  }
  // A new voice starts at position 0 with gains of -1, so its first block is not ramped from the
  // old sound. One-shots keep sounding.
  main_ = detail::Voice{};
  // The voice shares ownership of the clip: assigning another clip to the source later does not
  // change what is playing until the next Play.
  main_.clip = clip;
  main_.active = true;
  paused_ = false;
}

void AudioSource::Stop() {
  main_ = detail::Voice{};
  oneShots_.clear();
  paused_ = false;
}

// The flag is set even when nothing plays. Play and Stop clear it; PlayOneShot does not, so a
// one-shot added to a paused source leaves it paused.
void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("[audio] " + name() + ": cannot play a one-shot on a disabled audio source");
    return;
  }
  // New one-shots go to the back, so the front is the oldest.
  if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
  detail::Voice v;
  v.clip = oneShot;
  // Negative and NaN scales become 0; there is no upper limit here.
  v.volumeScale = volumeScale >= 0 ? volumeScale : 0;
  v.active = true;
  oneShots_.push_back(std::move(v));
}

float AudioSource::time() const {
  if (!main_.active || !main_.clip || main_.clip->frequency() <= 0) return 0;
  // The position counts frames at the clip's own rate: 22050 at 44100 Hz is 0.5 seconds.
  return static_cast<float>(main_.position / main_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!main_.active || !main_.clip) return;
  double frames = static_cast<double>(seconds) * main_.clip->frequency();
  // A negative or NaN time seeks to the start; a time past the end seeks to the frame count, just
  // after the last frame.
  main_.position = frames >= 0 ? std::min(frames, static_cast<double>(main_.clip->samples())) : 0;
}

void AudioSource::OnEnable() {
  Sources().push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stopping here drops all voices and the pause, so a source enabled again does not resume; it
  // starts anew if playOnAwake is set.
  Stop();
  // The list holds raw pointers, so a source must leave it before it is destroyed.
  std::erase(Sources(), this);
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::AudioSource) {
  PEL_FIELD(clip);
  PEL_FIELD(volume);
  PEL_FIELD(pitch);
  PEL_FIELD(loop);
  PEL_FIELD(playOnAwake);
  PEL_FIELD(mute);
  PEL_FIELD(panStereo);
  PEL_FIELD(outputAudioMixerGroup);
  PEL_METHOD(Play);
  PEL_METHOD(Stop);
  PEL_METHOD(Pause);
  PEL_METHOD(UnPause);
}
