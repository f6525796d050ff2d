// AudioEngine: the device, the per-frame step in the render phase and the mix over every source.
#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/detail/audio_device.h"
#include "platform/audio/detail/source_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/frame_stats.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace pel {
namespace {
// Gains are ramped and taken anew per block of this many frames.
constexpr int kBlock = 256;

// The device is never null: it starts as the null device and is replaced by another device, so
// callers use it unchecked.
struct State {
  std::unique_ptr<detail::AudioDevice> device = std::make_unique<detail::NullAudioDevice>();
  bool warnedNoListener = false;
  bool capturing = false;
  AudioBuffer capture;
};
State& S() {
  static State s;
  return s;
}

// Sounds are heard in the render phase of every frame, headless included.
struct FrameHook {
  // Registration happens while globals are constructed, before main runs.
  FrameHook() {
    Engine::OnRender().Add([] {
      auto start = std::chrono::steady_clock::now();
      AudioEngine::Update(Time::unscaledDeltaTime);
      FrameStats::Current().audioMs +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    });
  }
} g_frameHook;
}  // namespace

// The device is left open across a reset; a running capture is dropped with its samples.
PEL_RESET_HOOK(audio_engine) {
  S().warnedNoListener = false;
  S().capturing = false;
  S().capture = AudioBuffer{};
}

bool AudioEngine::OpenDevice() {
  std::string why;
  auto d = detail::OpenOpenALDevice(why);
  if (!d) {
    Log::Info("[audio] " + why + "; sounds play silently");
    // A fresh null device also replaces an output opened earlier, so a failed call ends on
    // silence.
    S().device = std::make_unique<detail::NullAudioDevice>();
    return false;
  }
  S().device = std::move(d);
  Log::Info("[audio] output: " + S().device->name());
  return true;
}

void AudioEngine::CloseDevice() { S().device = std::make_unique<detail::NullAudioDevice>(); }

std::string AudioEngine::deviceName() { return S().device->name(); }

void AudioEngine::Update(float unscaledDeltaTime) { S().device->Pump(unscaledDeltaTime); }

void AudioEngine::Mix(float* stereo, int frames) {
  // Pause returns before a voice moves and leaves the buffer as the caller zeroed it.
  if (AudioListener::pause || frames <= 0) return;
  const auto& sources = AudioSource::allSources();
  float heard = 0;
  if (!AudioListener::allListeners().empty()) {
    // Written so that a NaN volume counts as 0; 1.5 is heard as 1.
    heard = AudioListener::volume >= 0 ? std::min(AudioListener::volume, 1.0f) : 0.0f;
  } else if (!S().warnedNoListener && voiceCount() > 0) {
    S().warnedNoListener = true;
    Log::Warning("[audio] no enabled AudioListener: sources play unheard");
  }
  // Without output the voices move on in one go; with output, block by block.
  if (!stereo) {
    // With no listener the voices are still passed on, with heard at 0, so playback time does not
    // depend on being heard.
    for (AudioSource* s : sources) detail::SourceMixer::Mix(*s, nullptr, frames, kOutputRate, heard);
    return;
  }
  for (int done = 0; done < frames; done += kBlock) {
    // 600 frames are mixed as blocks of 256, 256 and 88; the offset doubles because each frame
    // holds two floats.
    int n = std::min(kBlock, frames - done);
    for (AudioSource* s : sources) detail::SourceMixer::Mix(*s, stereo + 2 * done, n, kOutputRate, heard);
  }
}

AudioBuffer AudioEngine::RenderOffline(float seconds) {
  AudioBuffer b;
  b.sampleRate = kOutputRate;
  // Rounds to the nearest frame and caps at ten minutes; 0.5 seconds gives 22050 frames. Zero,
  // negative and NaN lengths give an empty buffer.
  int frames = seconds > 0 ? static_cast<int>(std::min(seconds, 600.0f) * kOutputRate + 0.5f) : 0;
  // Mix adds to what is there, so the buffer has to start at zero.
  b.samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
  Mix(b.samples.data(), frames);
  return b;
}

void AudioEngine::BeginCapture() {
  S().capture = AudioBuffer{};
  S().capture.sampleRate = kOutputRate;
  S().capturing = true;
}

AudioBuffer AudioEngine::EndCapture() {
  S().capturing = false;
  // The samples are moved out, not copied; BeginCapture sets up a new buffer before the next
  // capture.
  return std::move(S().capture);
}

bool AudioEngine::capturing() { return S().capturing; }

namespace detail {
float* CaptureBlock(int frames) {
  if (!S().capturing || frames <= 0) return nullptr;
  // Ten minutes at most: a forgotten capture stays bounded.
  std::vector<float>& v = S().capture.samples;
  // The limit counts floats, two per frame: 600 * 44100 * 2 = 52,920,000. At the limit the null
  // result makes Mix advance the sources without keeping sound.
  if (v.size() + static_cast<size_t>(frames) * 2 > static_cast<size_t>(600) * AudioEngine::kOutputRate * 2) return nullptr;
  v.resize(v.size() + static_cast<size_t>(frames) * 2, 0.0f);
  // Points at the frames just added; the next growth may move the storage, so use it at once and
  // do not hold it.
  return v.data() + v.size() - static_cast<size_t>(frames) * 2;
}
}  // namespace detail

int AudioEngine::voiceCount() {
  int n = 0;
  for (const AudioSource* s : AudioSource::allSources()) n += detail::SourceMixer::VoiceCount(*s);
  return n;
}

}  // namespace pel
