// Font faces from TrueType files (bundled content/fonts, else the system fonts) and their distance-field glyphs.
#include "platform/ui/font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace pel {

// Kept out of the header so that only this source file needs the stb_truetype types.
struct FontFace::Info {
  stbtt_fontinfo font;
  float sdfScale = 1;  // font units to distance-field pixels
  float emScale = 1;   // font units to em
};

// Defined here because unique_ptr can delete Info only where the type is complete.
FontFace::~FontFace() = default;

namespace {
// Font files are immutable: their bytes outlive engine resets (faces and glyphs do not).
std::shared_ptr<const std::vector<unsigned char>> ReadFontFile(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> files;
  // Keyed by the exact path string. A file that fails to open is not stored, so a later call tries
  // it again.
  if (auto it = files.find(path); it != files.end()) return it->second;
  std::ifstream f(path, std::ios::binary);
  if (!f) return nullptr;
  auto bytes = std::make_shared<std::vector<unsigned char>>((std::istreambuf_iterator<char>(f)),
                                                             std::istreambuf_iterator<char>());
  files[path] = bytes;
  return bytes;
}
}  // namespace

// Returns null when the file is missing, empty or not parsable. `index` picks a font inside a
// collection file and is 0 for a plain font.
std::unique_ptr<FontFace> FontFace::Load(std::string name, const std::string& path, int index) {
  auto bytes = ReadFontFile(path);
  if (!bytes || bytes->empty()) return nullptr;
  std::unique_ptr<FontFace> face(new FontFace());
  face->name_ = std::move(name);
  // The face shares ownership of the bytes because stbtt_fontinfo keeps pointing into them for as
  // long as glyphs are read.
  face->data_ = std::move(bytes);
  face->info_ = std::make_unique<Info>();
  int offset = stbtt_GetFontOffsetForIndex(face->data_->data(), index);
  if (offset < 0 || !stbtt_InitFont(&face->info_->font, face->data_->data(), offset)) {
    Log::Error("[ui] " + path + ": not a readable TrueType font");
    return nullptr;
  }
  Info& in = *face->info_;
  in.sdfScale = stbtt_ScaleForMappingEmToPixels(&in.font, kSdfEm);
  // For a font with 2048 units per em, sdfScale is 40 / 2048 and emScale is 1 / 2048, so an
  // advance of 1024 units becomes 0.5 em.
  in.emScale = in.sdfScale / kSdfEm;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&in.font, &asc, &desc, &gap);
  face->ascent_ = asc * in.emScale;
  // stb_truetype reports the descent as negative below the baseline; the sign is flipped because
  // lineHeight adds it.
  face->descent_ = -desc * in.emScale;
  face->lineGap_ = gap * in.emScale;
  // NaN marks a pair not looked up yet; zero would not do, as it is a common kerning value.
  face->asciiKerning_.assign(128 * 128, std::numeric_limits<float>::quiet_NaN());
  return face;
}

// Glyph index 0 means the font lacks the character. The fallback is not consulted, which lets
// Build ask each face separately.
bool FontFace::HasCharacter(char32_t c) const { return stbtt_FindGlyphIndex(&info_->font, int(c)) != 0; }

Glyph FontFace::Build(char32_t c) const {
  int gi = stbtt_FindGlyphIndex(&info_->font, int(c));
  // The returned copy keeps the fallback as its `face`, so Render can pass it on to the face that
  // owns the outline. If neither face has the character, this face's glyph 0 is used.
  if (gi == 0 && fallback_ && fallback_->HasCharacter(c)) return fallback_->GetGlyph(c);
  Glyph g;
  g.face = this;
  g.index = gi;
  g.codepoint = c;
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&info_->font, gi, &adv, &lsb);
  g.advance = adv * info_->emScale;
  int x0, y0, x1, y1;
  if (!stbtt_IsGlyphEmpty(&info_->font, gi) && stbtt_GetGlyphBox(&info_->font, gi, &x0, &y0, &x1, &y1)) {
    // The quad covers the outline plus the field's margin, exactly as the field is rasterised.
    int ix0, iy0, ix1, iy1;
    stbtt_GetGlyphBitmapBox(&info_->font, gi, info_->sdfScale, info_->sdfScale, &ix0, &iy0, &ix1, &iy1);
    float pad = float(kSdfSpread);
    g.x0 = (ix0 - pad) / kSdfEm;
    g.x1 = (ix1 + pad) / kSdfEm;
    // Bitmap rows grow downwards while glyph quads grow upwards, so the signs flip and top and
    // bottom swap. A box from -30 to 0 with a margin of 5 gives y1 = 35 / 40 = 0.875 and y0 = -5 /
    // 40 = -0.125.
    g.y1 = -(iy0 - pad) / kSdfEm;
    g.y0 = -(iy1 + pad) / kSdfEm;
    g.blank = false;
  }
  return g;
}

// The returned reference stays valid as more glyphs are added: the ASCII array never moves, and
// unordered_map keeps its elements in place when it rehashes. Render depends on this when it
// compares addresses.
const Glyph& FontFace::GetGlyph(char32_t c) const {
  if (c < 128) {
    if (!asciiBuilt_[c]) {
      ascii_[c] = Build(c);
      asciiBuilt_[c] = true;
    }
    return ascii_[c];
  }
  auto it = others_.find(c);
  if (it != others_.end()) return it->second;
  return others_.emplace(c, Build(c)).first->second;
}

namespace {
uint64_t g_fieldsBuilt = 0;
}  // namespace

uint64_t FontFace::fieldsBuilt() { return g_fieldsBuilt; }

void FontFace::Render(const Glyph& cg) const {
  if (cg.rendered || cg.blank) return;
  // Writes through a const reference, so the glyph must live in storage that is not itself const,
  // such as the mutable caches here or a copy.
  Glyph& g = const_cast<Glyph&>(cg);
  if (g.face != this) {
    g.face->Render(g);
    return;
  }
  if (const Glyph& own = GetGlyph(g.codepoint); &own != &g) {
    // A fallback glyph (a copy another face keeps) is drawn once, by its own face, and shared.
    Render(own);
    g = own;
    return;
  }
  // Set before the work is done, so a glyph that fails below is marked blank and not tried again.
  g.rendered = true;
  ++g_fieldsBuilt;
  int w = 0, h = 0, xo = 0, yo = 0;
  // The outline edge is stored as 128 and each pixel of distance changes it by 128 / 5 = 25.6. Two
  // pixels outside gives about 77, and five pixels outside reaches 0, the end of the margin.
  unsigned char* px = stbtt_GetGlyphSDF(&info_->font, info_->sdfScale, g.index, kSdfSpread, 128,
                                        128.0f / kSdfSpread, &w, &h, &xo, &yo);
  if (!px || w <= 0 || h <= 0) {
    if (px) stbtt_FreeSDF(px, nullptr);
    g.blank = true;
    return;
  }
  UIAtlas& atlas = UIAtlas::Glyphs();
  g.region = atlas.Allocate(w, h);
  if (g.region.valid()) {
    atlas.Write(g.region, px);
    // The field's own box is authoritative for the quad (it may round differently).
    g.x0 = xo / kSdfEm;
    g.x1 = (xo + w) / kSdfEm;
    g.y1 = -yo / kSdfEm;
    g.y0 = -(yo + h) / kSdfEm;
  } else {
    // With no room in the atlas the glyph turns blank: its advance still counts, but nothing is
    // drawn.
    g.blank = true;
  }
  stbtt_FreeSDF(px, nullptr);
}

float FontFace::Kerning(char32_t a, char32_t b) const {
  if (a < 128 && b < 128) {
    // The order of the pair matters: 'A' (65) before 'V' (86) is slot 65 * 128 + 86 = 8406, and
    // 'V' before 'A' is another slot.
    float& k = asciiKerning_[a * 128 + b];
    if (std::isnan(k)) k = stbtt_GetCodepointKernAdvance(&info_->font, int(a), int(b)) * info_->emScale;
    return k;
  }
  return 0;  // kerning pairs outside ASCII are rare in our texts; not worth a search per pair
}

namespace {

struct FaceEntry {
  const char* name;
  const char* file;
  const char* system;
  int index;
};
// Names are matched through Key, but file names are used as written, and the two can differ in
// case, as for SemiBold. FontLibrary::Names lists the faces in this order.
const FaceEntry kFaces[] = {
    {"OpenSans-Light", "OpenSans-Light.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Light.ttf", 0},
    {"OpenSans-LightItalic", "OpenSans-LightItalic.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-LightItalic.ttf", 0},
    {"OpenSans-Regular", "OpenSans-Regular.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", 0},
    {"OpenSans-SemiBold", "OpenSans-Semibold.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf", 0},
    {"OpenSans-Bold", "OpenSans-Bold.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf", 0},
    {"OpenSans-ExtraBold", "OpenSans-ExtraBold.ttf", "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf", 0},
    {"WenQuanYi-MicroHei", "wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
};
constexpr const char* kFallbackFace = "WenQuanYi-MicroHei";

struct Library {
  std::map<std::string, std::unique_ptr<FontFace>> loaded;
  std::map<std::string, bool> failed;
};
// Optional so that the reset hook can destroy every face at once; Get creates an empty library
// again on the next lookup.
std::optional<Library>& L() {
  static std::optional<Library> l;
  return l;
}

// Brings the accepted spellings to one map key: "OpenSans-Bold SDF" and "opensans-bold" both
// become "opensans-bold".
std::string Key(std::string_view n) {
  std::string s(n);
  if (s.size() > 4 && (s.ends_with(" SDF") || s.ends_with(" sdf"))) s.resize(s.size() - 4);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

const FaceEntry* FindEntry(const std::string& key) {
  for (const FaceEntry& f : kFaces)
    if (Key(f.name) == key) return &f;
  return nullptr;
}

// Tries the content folder first and the system path last. A file that exists but cannot be parsed
// does not end the search, and the error_code overload keeps a failing file check from throwing.
std::unique_ptr<FontFace> LoadEntry(const FaceEntry& f) {
  namespace fs = std::filesystem;
  std::vector<fs::path> places{Storage::ContentRoot() / "fonts" / f.file};
#ifdef PELVORIN_FONT_DIR
  places.push_back(fs::path(PELVORIN_FONT_DIR) / f.file);
#endif
  places.push_back(f.system);
  for (const fs::path& p : places) {
    std::error_code ec;
    if (!fs::exists(p, ec)) continue;
    if (auto face = FontFace::Load(std::string(f.name) + " SDF", p.string(), f.index)) return face;
  }
  Log::Error(std::string("[ui] font ") + f.name + ": no readable " + f.file + " in content/fonts or the system fonts");
  return nullptr;
}

// Expects a name already passed through Key.
const FontFace* Get(const std::string& key) {
  if (!L()) L().emplace();
  Library& lib = *L();
  if (auto it = lib.loaded.find(key); it != lib.loaded.end()) return it->second.get();
  if (lib.failed.count(key)) return nullptr;
  const FaceEntry* entry = FindEntry(key);
  std::unique_ptr<FontFace> face = entry ? LoadEntry(*entry) : nullptr;
  if (!face) {
    // Remembered so that later lookups neither search the disk nor log the error again.
    lib.failed[key] = true;
    return nullptr;
  }
  FontFace* raw = face.get();
  lib.loaded[key] = std::move(face);
  std::string fb = Key(kFallbackFace);
  // The nested call ends after one level, since the fallback's own key equals `fb`. It may add to
  // `loaded`, which leaves `raw` valid because the map owns the face by pointer. A missing
  // fallback gives null, which Build accepts.
  if (key != fb) raw->SetFallback(Get(fb));
  return raw;
}

}  // namespace

PEL_RESET_HOOK(font_library) {
  // Faces hold glyphs placed in the atlas pages, which the reset empties too.
  L().reset();
}

const FontFace* FontLibrary::Find(std::string_view name) { return Get(Key(name)); }
// A known failure counts as loaded because Find then answers null at once. Asking never creates
// the library or reads a file.
bool FontLibrary::Loaded(std::string_view name) {
  if (!L()) return false;
  std::string key = Key(name);
  if (L()->failed.count(key)) return true;
  if (!L()->loaded.count(key)) return false;
  // A main face also needs its fallback.
  std::string fb = Key(kFallbackFace);
  return key == fb || L()->loaded.count(fb) || L()->failed.count(fb);
}

const FontFace* FontLibrary::Default() { return Find("OpenSans-Regular SDF"); }

std::vector<std::string> FontLibrary::Names() {
  std::vector<std::string> out;
  for (const FaceEntry& f : kFaces) out.push_back(std::string(f.name) + " SDF");
  return out;
}

}  // namespace pel
