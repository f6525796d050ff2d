// Test helpers for audio: a world with a listener, clips from recipe files, and measures of a mix.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio.h"
#include "platform/content/asset_database.h"
#include "platform/content/content_files.h"
#include "platform/core/game_object.h"
#include "support/world.h"

namespace pel::test {

/// Frames of a buffer between two times in seconds.
struct Span {
  float from = 0, to = 0;
};

inline int FrameAt(const AudioBuffer& b, float seconds) {
  return std::clamp(static_cast<int>(std::lround(seconds * b.sampleRate)), 0, b.frames());
}

inline float Peak(const AudioBuffer& b, Span s, int channel = 0) {
  float p = 0;
  for (int i = FrameAt(b, s.from); i < FrameAt(b, s.to); ++i) p = std::max(p, std::abs(b.at(i, channel)));
  return p;
}

inline float Rms(const AudioBuffer& b, Span s, int channel = 0) {
  double sum = 0;
  int a = FrameAt(b, s.from), e = FrameAt(b, s.to);
  for (int i = a; i < e; ++i) sum += static_cast<double>(b.at(i, channel)) * b.at(i, channel);
  return e > a ? static_cast<float>(std::sqrt(sum / (e - a))) : 0;
}

/// Sign changes (through zero) in the span: twice the frequency per second for a clean tone.
inline int ZeroCrossings(const AudioBuffer& b, Span s, int channel = 0) {
  int n = 0;
  bool havePrev = false, prevNeg = false;
  for (int i = FrameAt(b, s.from); i < FrameAt(b, s.to); ++i) {
    float v = b.at(i, channel);
    if (v == 0) continue;
    bool neg = v < 0;
    if (havePrev && neg != prevNeg) ++n;
    prevNeg = neg;
    havePrev = true;
  }
  return n;
}

/// Seconds from the start to the last frame louder than `floor`.
inline float SoundingSeconds(const AudioBuffer& b, float floor = 1e-4f) {
  int last = -1;
  for (int i = 0; i < b.frames(); ++i)
    if (std::abs(b.at(i, 0)) > floor || std::abs(b.at(i, 1)) > floor) last = i;
  return static_cast<float>(last + 1) / b.sampleRate;
}

/// The clip as a buffer of its own (for measuring rendered recipes directly).
inline AudioBuffer ClipBuffer(const AudioClip& c) {
  AudioBuffer b;
  b.channels = c.channels();
  b.sampleRate = c.frequency();
  b.samples = c.data();
  return b;
}

/// A clean world with a listener; recipe files go to a throw-away content folder.
class AudioWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject::Create("Ears")->AddComponent<AudioListener>();
  }

  /// Loads `json` written to audio/NAME.json as a clip asset (fails the test on an error).
  AudioClipPtr LoadClip(const std::string& name, const std::string& json) {
    files_.Write("audio/" + name + ".json", json);
    auto r = db_.Load<AudioClip>("audio/" + name);
    EXPECT_TRUE(r) << r.error();
    return r ? r.value() : nullptr;
  }
  Result<std::shared_ptr<AudioClip>> TryClip(const std::string& name, const std::string& json) {
    files_.Write("audio/" + name + ".json", json);
    return db_.Load<AudioClip>("audio/" + name);
  }
  /// A one-layer recipe of `wave` at `hz`; `extra` adds fields to the layer.
  static std::string Tone(const std::string& wave, float hz, float seconds, const std::string& extra = "") {
    return R"({ "type": "AudioClip", "synth": { "duration": )" + std::to_string(seconds) +
           R"(, "layers": [ { "wave": ")" + wave + R"(", "frequency": )" + std::to_string(hz) +
           (extra.empty() ? "" : ", " + extra) + " } ] } }";
  }
  static AudioSource* MakeSource(const AudioClipPtr& clip, const std::string& name = "Source") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    return s;
  }

  ContentFiles files_;
  AssetDatabase db_{files_.root()};
};

}  // namespace pel::test
