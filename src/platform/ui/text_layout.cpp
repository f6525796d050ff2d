// Text layout: greedy line filling with breaks after spaces and between ideographs.
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/font.h"

namespace pel {
namespace {

// Closing punctuation stays with the character before it.
bool NoBreakBefore(char32_t c) {
  // Ideographic comma and full stop, fullwidth comma, stop, marks and colons, and closing
  // brackets.
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F || c == 0xFF1A ||
         c == 0xFF1B || c == 0x300D || c == 0x300F || c == 0xFF09;
}

// One character or space on a line; x counts from the start of the line until final placement adds
// the line's left edge.
struct Item {
  const Glyph* glyph;  // null for spaces between words and space items
  float x, advance, size;
  uint16_t style;
  bool isSpace;
};

}  // namespace

bool BreaksAnywhere(char32_t c) {
  // Unicode blocks for CJK radicals, kana and ideographs, Hangul syllables, compatibility
  // ideographs, full and half width forms, and the supplementary ideographs.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

bool HasCharactersThatBreakAnywhere(std::string_view utf8) {
  // No step in the loop header: DecodeUtf8 advances i.
  for (size_t i = 0; i < utf8.size();)
    if (BreaksAnywhere(DecodeUtf8(utf8, i))) return true;
  return false;
}

// Works in two passes: the first fills lines and records their metrics, the second aligns them in
// the rect and emits glyphs. The working vectors are static to reuse their memory, so calls must
// not overlap or come from several threads.
void LayoutText(const RichText& text, const TextLayoutSettings& st, TextLayout& out) {
  out.Clear();
  // A negative width counts as 0, which still places at least one item per line.
  const float maxWidth = st.wrap ? std::max(st.rect.width, 0.0f) : 1e30f;
  static std::vector<Item> line;
  line.clear();
  struct LineOut {
    size_t first;
    size_t count;
    float width, ascent, descent, height;
  };
  static std::vector<LineOut> lines;
  static std::vector<Item> all;
  lines.clear();
  all.clear();

  float x = 0;
  int breakAt = -1;  // index into line where a new line may start
  char32_t prev = 0;
  const FontFace* prevFace = nullptr;
  float lastSize = text.styles.empty() ? 0 : text.styles[0].size;
  const FontFace* lastFont = text.styles.empty() ? FontLibrary::Default() : text.styles[0].font;

  // Closes a line from the first count items but leaves them in line; the caller removes them.
  auto finish = [&](size_t count, float lineSize, const FontFace* lineFont) {
    // Metrics of the tallest run on the line (an empty line takes the current style).
    float asc = 0, desc = 0, h = 0, w = 0;
    for (size_t k = 0; k < count; ++k) {
      const Item& it = line[k];
      const RichStyle& s = text.styles[it.style];
      const FontFace* f = s.font ? s.font : lineFont;
      if (!f) continue;
      asc = std::max(asc, f->ascent() * s.size);
      desc = std::max(desc, f->descent() * s.size);
      h = std::max(h, f->lineHeight() * s.size);
    }
    if (h == 0 && lineFont) {
      asc = lineFont->ascent() * lineSize;
      desc = lineFont->descent() * lineSize;
      h = lineFont->lineHeight() * lineSize;
    }
    // Trailing spaces do not count in the width, so they do not shift centred or right-aligned
    // text.
    for (size_t k = count; k-- > 0;)
      if (!line[k].isSpace) {
        w = line[k].x + line[k].advance;
        break;
      }
    lines.push_back({all.size(), count, w, asc, desc, h});
    all.insert(all.end(), line.begin(), line.begin() + long(count));
  };

  for (size_t i = 0; i < text.chars.size(); ++i) {
    const RichChar& rc = text.chars[i];
    const RichStyle& s = text.styles[rc.style];
    const FontFace* face = s.font ? s.font : FontLibrary::Default();
    lastSize = s.size;
    lastFont = face;
    if (rc.c == '\n') {
      finish(line.size(), s.size, face);
      line.clear();
      x = 0;
      breakAt = -1;
      // No kerning across a line break.
      prev = 0;
      continue;
    }
    if (rc.c == '\r') continue;
    Item it{nullptr, x, 0, s.size, rc.style, false};
    if (rc.c == 0) {
      it.advance = rc.space;
      it.isSpace = true;
      prev = 0;
    } else if (face) {
      const Glyph& g = face->GetGlyph(rc.c);
      // Kerning applies only between neighbours of the same face.
      float kern = (prevFace == face && prev) ? face->Kerning(prev, rc.c) * s.size : 0;
      it.x = x + kern;
      it.advance = g.advance * s.size;
      it.glyph = &g;
      it.isSpace = rc.c == ' ' || rc.c == '\t' || rc.c == 0x3000;
      if (rc.c == '\t') it.advance = (face->GetGlyph(' ').advance * s.size) * 4;
      prev = rc.c;
      prevFace = face;
    }
    bool anywhere = it.glyph && BreaksAnywhere(rc.c) && !NoBreakBefore(rc.c);
    // The break falls before this character. Closing punctuation sets none, so when it overflows,
    // the cut lands earlier and the preceding ideograph moves down with it.
    if (anywhere && !line.empty()) breakAt = int(line.size());
    float right = it.x + it.advance;
    // Spaces never wrap but hang past the edge. The small tolerance keeps rounding from wrapping
    // text in a box of exactly its own width.
    if (!it.isSpace && right > maxWidth + 1e-3f && !line.empty()) {
      // Wrap: at the last break opportunity, else before this character.
      size_t cut = breakAt > 0 ? size_t(breakAt) : line.size();
      finish(cut, s.size, face);
      line.erase(line.begin(), line.begin() + long(cut));
      // Spaces that opened the new line are dropped.
      while (!line.empty() && line.front().isSpace) line.erase(line.begin());
      float shift = line.empty() ? it.x : line.front().x;
      for (Item& m : line) m.x -= shift;
      it.x -= shift;
      x -= shift;
      // The old index pointed into the line before the cut.
      breakAt = -1;
      if (it.x < 0) it.x = 0;
    }
    line.push_back(it);
    x = it.x + it.advance;
    if (it.isSpace) breakAt = int(line.size());
  }
  // Runs for empty text too and after a final newline, so both yield an empty line with height
  // from the current style.
  finish(line.size(), lastSize, lastFont);

  // Vertical placement: baselines from the top, then the block is aligned in the rect.
  float y = 0, total = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    LineOut& l = lines[li];
    if (li == 0) {
      y = -l.ascent;
    } else {
      const LineOut& p = lines[li - 1];
      // With ascent 20, descent 5, height 30 and spacing 1, baselines fall at -20 and -50 and the
      // total is 55. Spacing scales only the steps between lines.
      y -= (p.height - p.ascent + l.ascent) * st.lineSpacing;  // descent and gap below, ascent above
    }
    total = -y + l.descent;
    out.lines.push_back({0, 0, l.width, y, l.ascent, l.descent});
    out.width = std::max(out.width, l.width);
  }
  out.height = total;
  const Rect& r = st.rect;
  float top = r.yMax();
  // Text taller than the rect makes this negative and spills equally above and below.
  if (st.alignV == TextAlignV::Middle) top = r.yMax() - (r.height - total) * 0.5f;
  if (st.alignV == TextAlignV::Bottom) top = r.y + total;
  float minX = 1e30f, maxX = -1e30f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const LineOut& l = lines[li];
    TextLine& tl = out.lines[li];
    float left = r.x;
    if (st.alignH == TextAlignH::Center) left = r.x + (r.width - l.width) * 0.5f;
    if (st.alignH == TextAlignH::Right) left = r.xMax() - l.width;
    // Turns the baseline from an offset below the block's top into a rect coordinate.
    tl.baseline += top;
    tl.firstGlyph = int(out.glyphs.size());
    for (size_t k = l.first; k < l.first + l.count; ++k) {
      const Item& it = all[k];
      // Blank glyphs have already taken their advance, so leaving them out moves nothing;
      // glyphCount covers only those emitted.
      if (!it.glyph || it.glyph->blank) continue;
      out.glyphs.push_back({it.glyph, {left + it.x, tl.baseline}, it.size, it.style});
    }
    tl.glyphCount = int(out.glyphs.size()) - tl.firstGlyph;
    minX = std::min(minX, left);
    maxX = std::max(maxX, left + l.width);
  }
  if (lines.empty() || minX > maxX) minX = maxX = r.x;
  out.bounds = Rect(minX, top - total, maxX - minX, total);
}

}  // namespace pel
