// OpenAL output: one streaming source fed with mixed stereo blocks, kept a few blocks ahead.
#include "platform/audio/detail/audio_device.h"

#ifdef PELVORIN_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"

namespace pel::detail {
namespace {
// One block lasts 1024 / 44100 s, about 23 ms. Smaller blocks cut latency but need Pump more
// often. The mix and PCM buffers are sized from this constant too.
constexpr int kBlockFrames = 1024;
constexpr int kBlocks = 4;  // ~93 ms ahead at 44.1 kHz

// Owns the device, the context, one source and its ring of buffers. Each buffer is filled by Fill,
// queued, played, unqueued by Pump and filled again, so no buffers are created after construction.
class OpenALDevice : public AudioDevice {
 public:
  // Every buffer is filled and queued before play starts, so the engine's mixer already runs
  // inside this constructor.
  OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    alGenSources(1, &source_);
    alGenBuffers(kBlocks, buffers_);
    for (ALuint b : buffers_) Fill(b);
    alSourceQueueBuffers(source_, kBlocks, buffers_);
    alSourcePlay(source_);
  }
  ~OpenALDevice() override {
    alSourceStop(source_);
    // Detaching the queue has to come before the deletes, because OpenAL refuses to delete a
    // buffer that a source still holds. For the same kind of reason the context is made
    // non-current before it is destroyed, and the device is closed last.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBlocks, buffers_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  std::string name() const override {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL: ") + (n ? n : "default");
  }
  // Must run at least once per queued stretch (four blocks) or the source runs dry. The elapsed
  // time is ignored: the count of played buffers alone decides how much is mixed, from none to all
  // four.
  void Pump(float) override {
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(source_, 1, &b);
      Fill(b);
      alSourceQueueBuffers(source_, 1, &b);
    }
    // An underrun (a long frame) stops the stream; start it again.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Checked after the refill, so a restarted source begins with freshly mixed blocks.
    if (state != AL_PLAYING) alSourcePlay(source_);
  }

 private:
  void Fill(ALuint buffer) {
    // The block is zeroed first because voices are added into it, not stored.
    std::fill(mix_.begin(), mix_.end(), 0.0f);
    AudioEngine::Mix(mix_.data(), kBlockFrames);
    for (size_t i = 0; i < mix_.size(); ++i)
      pcm_[i] = static_cast<int16_t>(std::lrint(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)),
                 AudioEngine::kOutputRate);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  ALuint source_ = 0;
  ALuint buffers_[kBlocks] = {};
  std::vector<float> mix_ = std::vector<float>(kBlockFrames * 2);
  std::vector<int16_t> pcm_ = std::vector<int16_t>(kBlockFrames * 2);
};
}  // namespace

std::unique_ptr<AudioDevice> OpenOpenALDevice(std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no audio output device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "cannot make an OpenAL context";
    return nullptr;
  }
  // Clears any earlier error, so the check after construction reports only what the constructor's
  // own calls raised.
  alGetError();
  auto d = std::make_unique<OpenALDevice>(device, context);
  if (alGetError() != AL_NO_ERROR) {
    why = "OpenAL refused the stream";
    // Returning here destroys the device object, whose destructor releases the context and the
    // device; the earlier exits have to do that by hand.
    return nullptr;
  }
  return d;
}

}  // namespace pel::detail

#else

namespace pel::detail {
std::unique_ptr<AudioDevice> OpenOpenALDevice(std::string& why) {
  why = "built without OpenAL";
  return nullptr;
}
}  // namespace pel::detail

#endif
