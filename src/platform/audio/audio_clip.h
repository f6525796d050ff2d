// AudioClip: PCM samples (mono or stereo), synthesized from an authored recipe or decoded from Ogg Vorbis.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/synth_recipe.h"
#include "platform/core/result.h"

namespace pel {

class AudioClip {
 public:
  /// Authored: a recipe rendered at load, or an .ogg file (path inside the content folder).
  SynthRecipe synth;
  std::string ogg;
  std::string name;

  AudioClip() = default;
  /// A clip over interleaved samples in [-1, 1]; channels is 1 or 2.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);
  /// Renders a recipe (deterministic: the same recipe gives the same samples); a recipe that
  /// fails SynthRecipe::Validate gives an empty clip and an error in the log.
  static std::shared_ptr<AudioClip> FromRecipe(std::string name, const SynthRecipe& recipe);
  /// Rendered recipes are kept in memory; with a folder set they are also kept there between
  /// runs (files named by the recipe's fingerprint). Empty: memory only.
  static void SetRenderCacheFolder(const std::filesystem::path& folder);
  /// Forgets the rendered recipes kept in memory (the next load renders or reads them anew).
  static void ClearRenderCache();
  /// Decodes an Ogg Vorbis file.
  static Result<std::shared_ptr<AudioClip>> FromOggFile(const std::string& path);
  static Result<std::shared_ptr<AudioClip>> FromOggMemory(const unsigned char* data, size_t size, std::string name);

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  /// Sample frames (one value per channel each).
  int samples() const { return channels_ ? static_cast<int>(data_.size()) / channels_ : 0; }
  /// Seconds.
  float length() const { return frequency_ ? static_cast<float>(samples()) / frequency_ : 0; }
  const std::vector<float>& data() const { return data_; }

  /// Load hook: renders the recipe or decodes the file; what went wrong, or nothing.
  std::string OnLoaded(const std::string& contentRoot);

 private:
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace pel
