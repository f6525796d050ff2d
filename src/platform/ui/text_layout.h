// Text layout: rich characters placed in lines, wrapped, aligned and spaced inside a rect.
#pragma once
#include <string_view>
#include <vector>

#include "platform/render/rect.h"
#include "platform/ui/rich_text.h"

namespace pel {

struct Glyph;

enum class TextAlignH { Left = 0, Center = 1, Right = 2 };
enum class TextAlignV { Top = 0, Middle = 1, Bottom = 2 };

struct TextLayoutSettings {
  Rect rect;  ///< local units of the text's rect
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;  ///< multiplies the distance between baselines
};

struct PlacedGlyph {
  const Glyph* glyph;
  Vector2 pen;  ///< baseline origin, local units
  float size;
  uint16_t style;
};

struct TextLine {
  int firstGlyph = 0, glyphCount = 0;
  float width = 0;     ///< without trailing spaces
  float baseline = 0;  ///< local y
  float ascent = 0, descent = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  ///< visible glyphs only
  std::vector<TextLine> lines;
  float width = 0;   ///< widest line
  float height = 0;  ///< top of the first line to the bottom of the last
  Rect bounds;       ///< where the lines are, local units
  void Clear() {
    glyphs.clear();
    lines.clear();
    width = height = 0;
    bounds = Rect();
  }
};

/// Ideographs, kana, Hangul and full-width forms: a line may break before or after any of them.
bool BreaksAnywhere(char32_t c);
/// Whether the UTF-8 text holds a character that breaks anywhere (its words need not stay whole).
bool HasCharactersThatBreakAnywhere(std::string_view utf8);

/// Lays out parsed text; reuses out's storage.
void LayoutText(const RichText& text, const TextLayoutSettings& settings, TextLayout& out);

}  // namespace pel
