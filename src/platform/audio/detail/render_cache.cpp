// The render cache: recipe fingerprints, the memory table and the files of the cache folder.
#include "platform/audio/detail/render_cache.h"

#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/storage.h"

namespace pel::detail {
namespace {

// Bump whenever the synthesizer renders any recipe differently: old files then miss.
constexpr uint32_t kSynthesizerVersion = 1;
constexpr uint32_t kMagic = 0x534C4550;  // "PELS" little-endian
// Layout: magic at 0, version at 4, fingerprint at 8, channels at 16, rate at 20, sample count at
// 24, samples from 32. ReadFile's offsets and the order of the Put calls in WriteFile must both
// follow it.
constexpr size_t kHeaderBytes = 4 + 4 + 8 + 4 + 4 + 8;
// Memory kept at most; past it new sounds are rendered but not kept.
constexpr size_t kMaxMemoryBytes = size_t{256} << 20;

// Running 64-bit FNV-1a hash. The result depends on the order of the calls, so values must be fed
// in a fixed sequence.
class Hasher {
 public:
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001B3ull;
  }
  // Apart from zero, floats are told apart by their exact bits: two values that differ only in the
  // last bit give different fingerprints.
  void F(float v) {
    if (v == 0) v = 0;  // -0 and 0 render alike
    uint32_t u = std::bit_cast<uint32_t>(v);
    Bytes(&u, sizeof u);
  }
  // Widening makes every integer, enum and bool feed eight bytes, whatever its own type.
  void I(int64_t v) { Bytes(&v, sizeof v); }
  void C(const Curve& c) {
    // The count goes in ahead of the keys so that neighbouring lists cannot blur: one key in the
    // pitch curve and none in the volume curve hashes unlike the reverse.
    I(static_cast<int64_t>(c.keys.size()));
    for (const Keyframe& k : c.keys) {
      F(k.time);
      F(k.value);
      F(k.inTangent);
      F(k.outTangent);
    }
  }
  void Filter(const SynthFilter& f) {
    I(static_cast<int>(f.type));
    I(static_cast<int>(f.mode));
    F(f.cutoff);
    F(f.resonance);
    C(f.cutoffCurve);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// State shared by all callers. The byte total covers the sample data of the sounds in the map and
// must change together with it.
struct Cache {
  std::map<uint64_t, std::shared_ptr<const RenderedSound>> sounds;
  size_t bytes = 0;
  std::filesystem::path folder;
};
Cache& C() {
  static Cache c;
  return c;
}

std::filesystem::path FileOf(const std::filesystem::path& folder, uint64_t fp) {
  char name[32];
  // Sixteen zero-padded hex digits, so fingerprint 0x1a becomes 000000000000001a.pcm.
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(fp));
  return folder / name;
}

// Copies the value's bytes in the machine's own order; memcpy avoids any alignment demand on the
// offset.
template <class T>
void Put(std::vector<uint8_t>& out, T v) {
  const size_t at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}
// Does no bounds check: the caller must know that the whole value lies inside the buffer. ReadFile
// compares the size with the header's before its first Get.
template <class T>
T Get(const std::vector<uint8_t>& in, size_t at) {
  T v;
  std::memcpy(&v, in.data() + at, sizeof v);
  return v;
}

// A file is used only when everything in it is what this recipe renders to: the same
// fingerprint, a plausible shape and exactly the bytes that shape needs.
std::shared_ptr<RenderedSound> ReadFile(const std::filesystem::path& file, uint64_t fp, const SynthRecipe& r) {
  // Generous upper bound on frames, above the longest clip plus its crossfade tail.
  const size_t maxFrames = static_cast<size_t>((SynthRecipe::kMaxSeconds * 2 + 1) * r.sampleRate);
  auto bytes = Storage::ReadFile(file, kHeaderBytes + maxFrames * 2 * sizeof(float));
  if (!bytes) return nullptr;
  const std::vector<uint8_t>& b = bytes.value();
  if (b.size() < kHeaderBytes || Get<uint32_t>(b, 0) != kMagic) return nullptr;
  if (Get<uint32_t>(b, 4) != kSynthesizerVersion || Get<uint64_t>(b, 8) != fp) return nullptr;
  const uint32_t channels = Get<uint32_t>(b, 16);
  const uint32_t rate = Get<uint32_t>(b, 20);
  const uint64_t count = Get<uint64_t>(b, 24);
  // The order of these tests matters. Channels is known to be 1 or 2 before it divides, and the
  // count is capped before it is multiplied into bytes. A stereo sound of 100 frames has count 200
  // and needs exactly 32 + 800 = 832 bytes.
  if (channels != (r.stereo ? 2u : 1u) || rate != static_cast<uint32_t>(r.sampleRate) || count % channels != 0 ||
      count > maxFrames * channels || b.size() != kHeaderBytes + count * sizeof(float))
    return nullptr;
  auto s = std::make_shared<RenderedSound>();
  s->channels = static_cast<int>(channels);
  s->frequency = static_cast<int>(rate);
  s->samples.resize(count);
  std::memcpy(s->samples.data(), b.data() + kHeaderBytes, count * sizeof(float));
  // Written as a negated range so that NaN is refused along with values outside -1..1. Any refusal
  // returns null, and RenderCached then synthesizes the sound and writes the file again.
  for (float v : s->samples)
    if (!(v >= -1.0f && v <= 1.0f)) return nullptr;
  return s;
}

void WriteFile(const std::filesystem::path& file, uint64_t fp, const RenderedSound& s) {
  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + s.samples.size() * sizeof(float));
  Put<uint32_t>(out, kMagic);
  Put<uint32_t>(out, kSynthesizerVersion);
  Put<uint64_t>(out, fp);
  Put<uint32_t>(out, static_cast<uint32_t>(s.channels));
  Put<uint32_t>(out, static_cast<uint32_t>(s.frequency));
  Put<uint64_t>(out, s.samples.size());
  const size_t at = out.size();
  out.resize(at + s.samples.size() * sizeof(float));
  std::memcpy(out.data() + at, s.samples.data(), s.samples.size() * sizeof(float));
  // A failed write is only logged; the caller already holds the rendered sound.
  if (Status w = Storage::WriteFileAtomic(file, out); !w) Log::Warning("[audio] sound cache: " + w.error());
}

}  // namespace

// Every field that changes the rendered samples must be fed in here, or two different recipes
// would share one cached sound. Layer order counts as well, since a layer's index seeds its noise.
// Reordering the calls changes the fingerprints and so orphans existing files.
uint64_t Fingerprint(const SynthRecipe& r) {
  Hasher h;
  h.I(kSynthesizerVersion);
  h.F(r.duration);
  h.I(r.sampleRate);
  h.I(r.stereo);
  h.I(r.seed);
  h.F(r.gain);
  h.F(r.normalize);
  h.F(r.loopCrossfade);
  h.I(static_cast<int64_t>(r.layers.size()));
  for (const SynthLayer& l : r.layers) {
    h.I(static_cast<int>(l.wave));
    h.F(l.frequency);
    h.F(l.amplitude);
    h.F(l.pulseWidth);
    h.F(l.phase);
    h.F(l.start);
    h.F(l.length);
    h.F(l.envelope.attack);
    h.F(l.envelope.decay);
    h.F(l.envelope.sustain);
    h.F(l.envelope.release);
    h.C(l.pitchCurve);
    h.C(l.volumeCurve);
    h.F(l.pan);
    h.I(static_cast<int64_t>(l.filters.size()));
    for (const SynthFilter& f : l.filters) h.Filter(f);
  }
  h.I(static_cast<int64_t>(r.filters.size()));
  for (const SynthFilter& f : r.filters) h.Filter(f);
  h.F(r.delay.time);
  h.F(r.delay.feedback);
  h.F(r.delay.mix);
  return h.value();
}

std::shared_ptr<const RenderedSound> RenderCached(const SynthRecipe& r) {
  const uint64_t fp = Fingerprint(r);
  Cache& c = C();
  // A memory hit returns before the folder is looked at, so a sound rendered before a folder was
  // set is not written there by later requests.
  if (auto it = c.sounds.find(fp); it != c.sounds.end()) return it->second;
  const std::filesystem::path folder = c.folder;
  std::shared_ptr<RenderedSound> s;
  if (!folder.empty()) s = ReadFile(FileOf(folder, fp), fp, r);
  if (!s) {
    s = std::make_shared<RenderedSound>(RenderRecipe(r));
    if (!folder.empty()) WriteFile(FileOf(folder, fp), fp, *s);
  }
  const size_t bytes = s->samples.size() * sizeof(float);
  // Nothing is evicted: once the limit is reached, further sounds are still returned but must be
  // read or rendered on each request. In stereo at 44.1 kHz, 256 MiB holds about 760 seconds.
  if (c.bytes + bytes <= kMaxMemoryBytes) {
    c.sounds.emplace(fp, s);
    c.bytes += bytes;
  }
  return s;
}

// Applies from the next memory miss; sounds already in memory stay valid, because their key does
// not depend on the folder.
void SetRenderCacheFolder(const std::filesystem::path& folder) {
  C().folder = folder;
}

// Sounds still held by callers live on through their shared pointers.
void ClearRenderCache() {
  C().sounds.clear();
  C().bytes = 0;
}

}  // namespace pel::detail
