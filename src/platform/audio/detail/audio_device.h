// Output devices: each asks AudioEngine::Mix for the frames its output needs.
#pragma once
#include <memory>
#include <string>

namespace pel::detail {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;
  /// Called once per frame with the frame's unscaled length.
  virtual void Pump(float seconds) = 0;
};

/// No output: advances the sources by frame time, so they play, move on and end everywhere.
class NullAudioDevice : public AudioDevice {
 public:
  std::string name() const override { return "null"; }
  void Pump(float seconds) override;

 private:
  double owed_ = 0;  // frames of time not yet advanced (fractions carry over)
};

/// Room for `frames` more stereo frames at the end of the capture, or null when none runs.
float* CaptureBlock(int frames);

/// The OpenAL output; null with the reason in `why` when no device opens.
std::unique_ptr<AudioDevice> OpenOpenALDevice(std::string& why);

}  // namespace pel::detail
