// Rich text parsing: markup (<color>, <font>, <size>, <space>, <style>) into characters with their styles.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pel {

class FontFace;

struct RichStyle {
  const FontFace* font = nullptr;
  float size = 0;
  Color color{1, 1, 1, 1};
  bool hasColor = false;  ///< false: the text's own colour
  bool operator==(const RichStyle&) const = default;
};

struct RichChar {
  char32_t c = 0;       ///< 0: a space item of `space` canvas units
  uint16_t style = 0;   ///< index into RichText::styles
  float space = 0;
};

struct RichText {
  std::vector<RichChar> chars;
  std::vector<RichStyle> styles;
  void Clear() {
    chars.clear();
    styles.clear();
  }
};

/// Parses markup into out (cleared first). Unknown or malformed tags stay as plain text; closing
/// tags return to what was in force before the matching opening tag. With rich off, all is text.
void ParseRichText(std::string_view text, const FontFace* font, float size, bool rich, RichText& out);

/// Decodes one UTF-8 character at i (advancing i); invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace pel
