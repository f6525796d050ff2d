// Font faces: TrueType outlines turned lazily into distance-field glyphs in the shared glyph atlas.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/rect.h"
#include "platform/render/texture_2d.h"
#include "platform/ui/ui_atlas.h"

namespace pel {

class FontFace;

/// One glyph of a face; sizes in em (multiply by the font size), y up from the baseline.
struct Glyph {
  const FontFace* face = nullptr;  ///< the face that drew it (a fallback for missing characters)
  int index = 0;                   ///< glyph index in that face
  char32_t codepoint = 0;
  float advance = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< quad around the outline, distance-field margin included
  bool blank = true;                      ///< nothing to draw (spaces)
  bool rendered = false;                  ///< distance field in the atlas
  AtlasRegion region;                     ///< its pixels there (texture coordinates: UIAtlas::UV)
};

class FontFace {
 public:
  /// Pixels per em of the distance fields, and their spread in pixels on each side of the edge.
  static constexpr float kSdfEm = 40.0f;
  static constexpr int kSdfSpread = 5;

  const std::string& name() const { return name_; }
  float ascent() const { return ascent_; }    ///< em above the baseline
  float descent() const { return descent_; }  ///< em below the baseline (positive)
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }

  /// The glyph for a character, from this face or its fallback; metrics only until Render.
  const Glyph& GetGlyph(char32_t c) const;
  /// Makes sure a glyph's distance field is in the atlas (builds it on first use).
  void Render(const Glyph& g) const;
  /// Distance fields built so far by every face (tests check that prepared text builds none).
  static uint64_t fieldsBuilt();
  /// Kerning between two characters of this face, in em.
  float Kerning(char32_t a, char32_t b) const;
  bool HasCharacter(char32_t c) const;
  /// Set on the main faces: characters they lack come from here.
  void SetFallback(const FontFace* f) { fallback_ = f; }

  static std::unique_ptr<FontFace> Load(std::string name, const std::string& path, int index = 0);
  ~FontFace();

 private:
  FontFace() = default;
  Glyph Build(char32_t c) const;
  std::string name_;
  std::shared_ptr<const std::vector<unsigned char>> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0;
  const FontFace* fallback_ = nullptr;
  mutable std::array<Glyph, 128> ascii_{};
  mutable std::array<bool, 128> asciiBuilt_{};
  mutable std::unordered_map<char32_t, Glyph> others_;
  mutable std::vector<float> asciiKerning_;  // 128 x 128, NaN until asked
};

/// The faces by name ("OpenSans-Light SDF", "OpenSans-Bold SDF", ...), loaded on first use.
class FontLibrary {
 public:
  /// The face of a name, with or without " SDF", any case; nullptr when unknown or unreadable.
  static const FontFace* Find(std::string_view name);
  /// Whether Find would answer without reading a file (the face is loaded, or known to fail).
  static bool Loaded(std::string_view name);
  /// The face texts use when they name none ("OpenSans-Regular SDF").
  static const FontFace* Default();
  /// Every face name known (whether or not its file is present).
  static std::vector<std::string> Names();
};

}  // namespace pel
