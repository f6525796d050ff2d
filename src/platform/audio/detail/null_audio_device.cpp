// The null device: time advances; nothing is mixed unless a capture keeps it.
#include "platform/audio/audio_engine.h"
#include "platform/audio/detail/audio_device.h"

#include <cmath>

namespace pel::detail {

void NullAudioDevice::Pump(float seconds) {
  if (!(seconds > 0)) return;
  owed_ += static_cast<double>(seconds) * AudioEngine::kOutputRate;
  double whole = std::floor(owed_);
  owed_ -= whole;
  if (whole > 0) AudioEngine::Mix(CaptureBlock(static_cast<int>(whole)), static_cast<int>(whole));
}

}  // namespace pel::detail
