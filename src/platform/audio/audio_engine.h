// AudioEngine: mixes every playing source into the output (OpenAL, or the null device) each frame.
#pragma once
#include <string>
#include <vector>

namespace pel {

/// Interleaved stereo at AudioEngine::kOutputRate.
struct AudioBuffer {
  int channels = 2;
  int sampleRate = 44100;
  std::vector<float> samples;
  int frames() const { return static_cast<int>(samples.size()) / channels; }
  float at(int frame, int channel) const { return samples[static_cast<size_t>(frame) * channels + channel]; }
};

class AudioEngine {
 public:
  static constexpr int kOutputRate = 44100;

  /// Opens the system's default output through OpenAL; false (the null device stays) when
  /// there is none. Headless runs and tests never call it.
  static bool OpenDevice();
  static void CloseDevice();
  /// "null" or the OpenAL device's name.
  static std::string deviceName();

  /// The render-phase step of every frame: the device takes what it needs; the null device
  /// advances the sources by the frame's unscaled time.
  static void Update(float unscaledDeltaTime);

  /// Mixes the next `seconds` of every enabled source, as the player would hear them, and
  /// advances the sources as the device would.
  static AudioBuffer RenderOffline(float seconds);
  /// Adds `frames` of the mix to `stereo` (interleaved, zeroed by the caller), or only
  /// advances the sources when it is null.
  static void Mix(float* stereo, int frames);

  /// From now on the per-frame step of the null device also keeps what it mixes, so a test or a
  /// tool hears exactly what the frames played; EndCapture returns it and stops keeping.
  static void BeginCapture();
  static AudioBuffer EndCapture();
  static bool capturing();

  /// Clips and one-shots sounding now.
  static int voiceCount();
};

}  // namespace pel
