// The render cache: a recipe's fingerprint follows every field, and the cache folder gives back
// exactly what was rendered while bad or foreign files are rendered anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/audio/detail/render_cache.h"
#include "platform/storage/storage.h"
#include "support/test_data_folder.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

// Tests the cache key and the cache files, both starting from the small recipe built here. The key
// test changes one field at a time and expects another fingerprint. The folder tests render a clip
// so that its file gets written, call ClearRenderCache so the next FromRecipe has to turn to the
// folder, and compare samples or bytes exactly. The folder and the rendered clips are static state
// of AudioClip, so the fixture sets them before each test and resets them after it.
SynthRecipe Base() {
  SynthRecipe r;
  r.duration = 0.2f;
  r.seed = 3;
  SynthLayer l;
  l.wave = SynthWave::Square;
  l.frequency = 330;
  l.envelope = {0.01f, 0.02f, 0.5f, 0.05f};
  // One default filter on the layer and one on the mix give the table below a filters[0] to change
  // in both places.
  l.filters.push_back(SynthFilter{});
  r.layers.push_back(l);
  r.filters.push_back(SynthFilter{});
  return r;
}

TEST(RenderCacheTest, TheFingerprintFollowsEveryFieldThatChangesTheSound) {
  const uint64_t base = detail::Fingerprint(Base());
  EXPECT_EQ(detail::Fingerprint(Base()), base) << "equal recipes, equal fingerprints";
  // Each entry makes one change, to a value other than the one Base() yields; an equal value would
  // rightly keep the fingerprint. The list is written by hand, so a new recipe field is only
  // covered once it gets an entry.
  const std::pair<const char*, std::function<void(SynthRecipe&)>> changes[] = {
      {"duration", [](SynthRecipe& r) { r.duration = 0.3f; }},
      {"sampleRate", [](SynthRecipe& r) { r.sampleRate = 22050; }},
      {"stereo", [](SynthRecipe& r) { r.stereo = true; }},
      {"seed", [](SynthRecipe& r) { r.seed = 4; }},
      {"gain", [](SynthRecipe& r) { r.gain = 0.5f; }},
      {"normalize", [](SynthRecipe& r) { r.normalize = 0.5f; }},
      {"loopCrossfade", [](SynthRecipe& r) { r.loopCrossfade = 0.05f; }},
      {"wave", [](SynthRecipe& r) { r.layers[0].wave = SynthWave::Saw; }},
      {"frequency", [](SynthRecipe& r) { r.layers[0].frequency = 331; }},
      {"amplitude", [](SynthRecipe& r) { r.layers[0].amplitude = 0.9f; }},
      {"pulseWidth", [](SynthRecipe& r) { r.layers[0].pulseWidth = 0.3f; }},
      {"phase", [](SynthRecipe& r) { r.layers[0].phase = 0.25f; }},
      {"start", [](SynthRecipe& r) { r.layers[0].start = 0.01f; }},
      {"length", [](SynthRecipe& r) { r.layers[0].length = 0.1f; }},
      {"attack", [](SynthRecipe& r) { r.layers[0].envelope.attack = 0.02f; }},
      {"decay", [](SynthRecipe& r) { r.layers[0].envelope.decay = 0.03f; }},
      {"sustain", [](SynthRecipe& r) { r.layers[0].envelope.sustain = 0.6f; }},
      {"release", [](SynthRecipe& r) { r.layers[0].envelope.release = 0.06f; }},
      {"pitchCurve", [](SynthRecipe& r) { r.layers[0].pitchCurve = Curve::Linear(0, 1, 0.1f, 2); }},
      {"volumeCurve", [](SynthRecipe& r) { r.layers[0].volumeCurve = Curve::Linear(0, 1, 0.1f, 0); }},
      {"pan", [](SynthRecipe& r) { r.layers[0].pan = 0.5f; }},
      {"layer filter type", [](SynthRecipe& r) { r.layers[0].filters[0].type = SynthFilterType::StateVariable; }},
      {"filter mode", [](SynthRecipe& r) { r.filters[0].mode = SynthFilterMode::BandPass; }},
      {"filter cutoff", [](SynthRecipe& r) { r.filters[0].cutoff = 900; }},
      {"filter resonance", [](SynthRecipe& r) { r.filters[0].resonance = 2; }},
      {"filter cutoffCurve", [](SynthRecipe& r) { r.filters[0].cutoffCurve = Curve::Linear(0, 1, 0.1f, 0.5f); }},
      {"a layer more", [](SynthRecipe& r) { r.layers.push_back(r.layers[0]); }},
      {"delay time", [](SynthRecipe& r) { r.delay.time = 0.2f; }},
      {"delay feedback", [](SynthRecipe& r) { r.delay.feedback = 0.5f; }},
      {"delay mix", [](SynthRecipe& r) { r.delay.mix = 0.2f; }},
  };
  for (const auto& [name, change] : changes) {
    // A new recipe each time, so the changes do not pile up and a failure points to the one field
    // named.
    SynthRecipe r = Base();
    change(r);
    EXPECT_NE(detail::Fingerprint(r), base) << name;
  }
}

class RenderCacheFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test::TestDataFolder() / "sound-cache-test";
    // Files left by an earlier run would upset OnlyFile, which expects exactly one.
    fs::remove_all(folder);
    AudioClip::SetRenderCacheFolder(folder);
    // Drops clips other tests rendered in this process, so the first FromRecipe here does its own
    // work and writes a file.
    AudioClip::ClearRenderCache();
  }
  void TearDown() override {
    // Takes the cache off the folder before deleting it, so later tests do not use the path.
    AudioClip::SetRenderCacheFolder({});
    AudioClip::ClearRenderCache();
    fs::remove_all(folder);
  }
  // Finds the cache file by listing the folder, so the tests need not know how it is named. A
  // count other than one is reported but does not stop the test; with no file the result is an
  // empty path the caller can check.
  fs::path OnlyFile() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files[0];
  }
  fs::path folder;
};

TEST_F(RenderCacheFolderTest, AClipReadBackFromTheFolderIsTheClipThatWasRendered) {
  const SynthRecipe r = Base();
  const auto rendered = AudioClip::FromRecipe("a", r);
  const fs::path file = OnlyFile();
  ASSERT_FALSE(file.empty());
  AudioClip::ClearRenderCache();
  const auto read = AudioClip::FromRecipe("a", r);
  // Exact equality: the floats must survive the file unchanged, not just closely.
  EXPECT_EQ(read->data(), rendered->data());
  EXPECT_EQ(read->frequency(), rendered->frequency());

  // The file really is what the next start hears: a changed sample in it shows.
  auto bytes = Storage::ReadFile(file).value();
  // The samples run to the end of the file, so its last four bytes are the clip's last sample.
  const size_t last = bytes.size() - sizeof(float);
  // The marker has to be a plausible sample: a value out of range, such as the 7 used in the next
  // test, gets the file rejected and rendered anew.
  const float marker = 0.123f;
  std::memcpy(bytes.data() + last, &marker, sizeof marker);
  ASSERT_TRUE(Storage::WriteFileAtomic(file, bytes));
  AudioClip::ClearRenderCache();
  EXPECT_EQ(AudioClip::FromRecipe("a", r)->data().back(), marker);
}

TEST_F(RenderCacheFolderTest, ACutOrForeignFileIsRenderedAnewAndReplaced) {
  const SynthRecipe r = Base();
  const std::vector<float> good = AudioClip::FromRecipe("a", r)->data();
  const fs::path file = OnlyFile();
  const auto original = Storage::ReadFile(file).value();
  // Each function gets its own copy of the good bytes. The XORs flip a single bit, so the byte
  // differs whatever it held. The last case adds only four zero bytes, the size of one sample: a
  // file that is too long is refused just like one that is too short.
  const std::pair<const char*, std::function<std::vector<uint8_t>(std::vector<uint8_t>)>> damage[] = {
      {"cut short", [](std::vector<uint8_t> b) { b.resize(b.size() / 2); return b; }},
      {"header only", [](std::vector<uint8_t> b) { b.resize(28); return b; }},
      {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
      {"another version", [](std::vector<uint8_t> b) { b[4] ^= 0x40; return b; }},
      {"another recipe", [](std::vector<uint8_t> b) { b[9] ^= 0x01; return b; }},
      {"a sample out of range", [](std::vector<uint8_t> b) { const float x = 7; std::memcpy(b.data() + 40, &x, 4); return b; }},
      {"a longer tail", [](std::vector<uint8_t> b) { b.resize(b.size() + 4); return b; }},
  };
  for (const auto& [name, hurt] : damage) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Storage::WriteFileAtomic(file, hurt(original)));
    // Without this the clip would come from memory and the damaged file would never be read.
    AudioClip::ClearRenderCache();
    EXPECT_EQ(AudioClip::FromRecipe("a", r)->data(), good);
    // Byte for byte the same, so nothing in the file may vary from one write to the next.
    EXPECT_EQ(Storage::ReadFile(file).value(), original) << "the file is written again";
  }
}

}  // namespace
}  // namespace pel
