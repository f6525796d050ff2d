// AudioClip: recipe rendering, Ogg Vorbis decoding and the asset registration.
#include "platform/audio/audio_clip.h"

#include <filesystem>

#include "platform/audio/detail/ogg_decoder.h"
#include "platform/audio/detail/render_cache.h"
#include "platform/audio/detail/synthesizer.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel {
namespace {
// Turns authored recipes and Ogg Vorbis streams into clips of interleaved PCM. The static makers
// all end in Create, which settles channel count and rate and keeps whole sample frames. OnLoaded
// instead fills the clip that the loader already holds, from the one source it names. Rendered
// recipes come from the shared render cache.
constexpr size_t kMaxOggBytes = 32u << 20;

// An .ogg path inside the content folder: relative, no "..", no empty parts.
bool IsContentPath(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(p))
    if (part == ".." || part == "." || part.empty()) return false;
  // The length test refuses a bare ".ogg"; the ending is matched in lower case.
  return p.size() > 4 && p.ends_with(".ogg");
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> samples) {
  auto c = std::make_shared<AudioClip>();
  c->name = std::move(name);
  // Any count but 2 becomes mono, so the division by channels_ below is by 1 or 2.
  c->channels_ = channels == 2 ? 2 : 1;
  c->frequency_ = frequency > 0 ? frequency : 44100;
  // Drops a trailing partial frame: 7 stereo samples become 6, which is 3 frames.
  samples.resize(samples.size() - samples.size() % c->channels_);
  c->data_ = std::move(samples);
  return c;
}

std::shared_ptr<AudioClip> AudioClip::FromRecipe(std::string name, const SynthRecipe& recipe) {
  if (Status v = recipe.Validate(); !v) {
    Log::Error("[audio] " + name + ": " + v.error());
    // The error is logged first because this call moves the name away.
    return Create(std::move(name), 1, 44100, {});
  }
  auto s = detail::RenderCached(recipe);
  // The samples are copied, so the cached render stays whole for the next clip with this recipe.
  auto c = Create(std::move(name), s->channels, s->frequency, s->samples);
  c->synth = recipe;
  return c;
}

void AudioClip::SetRenderCacheFolder(const std::filesystem::path& folder) { detail::SetRenderCacheFolder(folder); }
void AudioClip::ClearRenderCache() { detail::ClearRenderCache(); }

Result<std::shared_ptr<AudioClip>> AudioClip::FromOggMemory(const unsigned char* data, size_t size, std::string name) {
  auto d = detail::DecodeOgg(data, size);
  if (!d) return Error{d.error()};
  return Create(std::move(name), d->channels, d->frequency, std::move(d->samples));
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromOggFile(const std::string& path) {
  auto bytes = Storage::ReadFile(path, kMaxOggBytes);
  if (!bytes) return Error{bytes.error()};
  // The clip is named after the file without folder or extension: "music/theme.ogg" gives "theme".
  return FromOggMemory(bytes->data(), bytes->size(), std::filesystem::path(path).stem().string());
}

std::string AudioClip::OnLoaded(const std::string& contentRoot) {
  if (!ogg.empty()) {
    if (!synth.layers.empty()) return std::string("expected either \"synth\" or \"ogg\", not both");
    if (!IsContentPath(ogg)) return std::string("ogg: expected a path to an .ogg file inside the content folder");
    auto c = FromOggFile(contentRoot + "/" + ogg);
    if (!c) return std::string("ogg: " + c.error());
    // Just the format and samples are taken from the temporary clip; this clip keeps its authored
    // name and its identity for those who already point to it.
    channels_ = c.value()->channels_;
    frequency_ = c.value()->frequency_;
    data_ = std::move(c.value()->data_);
    return {};
  }
  if (synth.layers.empty()) return std::string("expected a \"synth\" recipe with layers or an \"ogg\" file");
  auto s = detail::RenderCached(synth);
  channels_ = s->channels;
  frequency_ = s->frequency;
  data_ = s->samples;
  return {};
}

}  // namespace pel

PEL_REGISTER_ASSET(pel::AudioClip) {
  PEL_FIELD(name);
  PEL_FIELD(synth);
  PEL_FIELD(ogg);
}
