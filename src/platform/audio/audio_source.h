// AudioSource: plays a clip (looped or once) and one-shots over it, into a mixer group.
#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace pel {

namespace detail {
/// One sounding clip: the source's own or a one-shot.
struct Voice {
  AudioClipPtr clip;
  double position = 0;     ///< in the clip's sample frames
  float volumeScale = 1;
  bool active = false;
  float gain[2] = {-1, -1};  ///< gains of the last mixed block (-1: none yet, no ramp)
};
struct SourceMixer;
}  // namespace detail

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;       ///< 0..1
  float pitch = 1;        ///< playback rate factor, 0..4 (2 = an octave up, half as long)
  bool loop = false;
  bool playOnAwake = true;  ///< plays the clip when the source is enabled
  bool mute = false;        ///< silent, but time still runs
  float panStereo = 0;      ///< -1 left .. 1 right
  AudioMixerGroupRef outputAudioMixerGroup;

  /// Starts the clip from its beginning (restarts it when playing); unpauses.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// Holds the clip and the one-shots where they are.
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever this source plays, at volume × volumeScale, with the
  /// source's pitch, mute and output as they are while it sounds.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

  /// The clip (not the one-shots) is playing and not paused.
  bool isPlaying() const { return main_.active && !paused_; }
  bool isPaused() const { return paused_; }
  /// Seconds into the clip (0 when stopped).
  float time() const;
  /// Seeks the playing clip (clamped to its length); does nothing while it is stopped.
  void SetTime(float seconds);
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  /// The clip of the i-th one-shot still sounding, oldest first; null when out of range.
  const AudioClip* oneShotClip(int i) const {
    return i >= 0 && i < oneShotCount() ? oneShots_[static_cast<size_t>(i)].clip.get() : nullptr;
  }

  /// Enabled sources on active objects, in enable order.
  static const std::vector<AudioSource*>& allSources();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::SourceMixer;
  detail::Voice main_;
  std::vector<detail::Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace pel
