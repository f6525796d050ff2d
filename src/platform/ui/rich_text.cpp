// Rich text parser: a tag is applied only when it is well formed and known, else it is shown as written.
#include "platform/ui/rich_text.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/ui_style_sheet.h"

namespace pel {

// Turns marked-up text into characters that each point at a shared style entry. ParseRichText
// seeds a Parser with the base font and size; Run walks the text, offers each possible tag to Tag
// and emits the rest character by character. Tag edits cur and saves the replaced value on a stack
// for that attribute, while named styles feed their own markup back through Run. A change to cur
// must be followed by Changed, or the next Emit reuses the old style index. DecodeUtf8 moves on by
// at least one byte, so malformed input cannot stall the loops.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  // A stray continuation byte, an impossible lead byte or a sequence cut short by the end costs
  // one byte and yields the replacement character.
  if (len == 0 || c >= 0xF8 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask strips the length bits from the lead byte. For C3 A9, C3 & 1F leaves 3, and (3 << 6)
  // | 29 gives E9, all in hex.
  char32_t cp = c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += len;
  return cp;
}

namespace {

constexpr size_t kMaxTag = 128;
// A style's markup may name other styles or itself; this limit ends such a loop.
constexpr int kMaxStyleDepth = 4;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  // Quotes come off after the blanks, so blanks inside them survive. The size check stops a lone
  // quote from counting as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

bool ParseFloat(std::string_view v, float& out) {
  if (v.empty()) return false;
  const char* b = v.data();
  // from_chars accepts a minus sign but not a plus.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, v.data() + v.size(), out);
  // The whole value must be used up, so "12abc" fails, and the infinities and NaN that from_chars
  // can read are refused.
  return ec == std::errc() && p == v.data() + v.size() && std::isfinite(out);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view v, Color& out) {
  if (v.size() < 2 || v[0] != '#') return false;
  v.remove_prefix(1);
  int n = static_cast<int>(v.size());
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  float ch[4] = {1, 1, 1, 1};
  bool shortForm = n <= 4;
  int count = shortForm ? n : n / 2;
  for (int k = 0; k < count; ++k) {
    int hi = Hex(v[shortForm ? k : 2 * k]), lo = Hex(v[shortForm ? k : 2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    // A short digit stands for itself doubled: 8 * 17 = 136 = 0x88. So #f80 gives 255, 136, 0, and
    // alpha stays 1 when it is not written.
    ch[k] = (shortForm ? hi * 17 : hi * 16 + lo) / 255.0f;
  }
  out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

struct Parser {
  RichText& out;
  float baseSize;
  RichStyle cur;
  std::vector<std::pair<Color, bool>> colors;  // colour in force before each open <color>
  std::vector<const FontFace*> fonts;
  std::vector<float> sizes;
  std::vector<const TextStyle*> styles;
  uint16_t curIndex = 0;
  // False once cur may differ from the entry at curIndex. The entry is stored by the next
  // character, so tags with no text between them leave none behind.
  bool curPushed = false;

  void Emit(char32_t c, float space = 0) {
    if (!curPushed) {
      // Indices are 16 bits wide, so at 0xFFFF entries no more are added and later characters
      // share the last one.
      if ((out.styles.empty() || !(out.styles.back() == cur)) && out.styles.size() < 0xFFFF) out.styles.push_back(cur);
      curIndex = static_cast<uint16_t>(out.styles.size() - 1);
      curPushed = true;
    }
    out.chars.push_back({c, curIndex, space});
  }
  void Changed() { curPushed = false; }

  template <class T, class Apply>
  bool Restore(std::vector<T>& stack, Apply apply) {
    // Reports success even with nothing to restore, so that a stray closing tag is not printed.
    if (stack.empty()) return true;
    apply(stack.back());
    stack.pop_back();
    Changed();
    return true;
  }

  // Applies a tag; false when it is unknown or malformed (then it shows as text).
  bool Tag(std::string_view tag, int depth) {
    bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    size_t eq = tag.find('=');
    std::string_view name = Trim(tag.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view() : Trim(tag.substr(eq + 1));
    bool hasValue = eq != std::string_view::npos;
    if (closing) {
      if (hasValue) return false;
      // A closing tag restores what its opening tag replaced; without one it is dropped.
      if (EqualsNoCase(name, "color")) return Restore(colors, [&](const std::pair<Color, bool>& c) {
        cur.color = c.first;
        cur.hasColor = c.second;
      });
      if (EqualsNoCase(name, "font")) return Restore(fonts, [&](const FontFace* f) { cur.font = f; });
      if (EqualsNoCase(name, "size")) return Restore(sizes, [&](float v) { cur.size = v; });
      if (EqualsNoCase(name, "style")) {
        if (!styles.empty()) {
          const TextStyle* s = styles.back();
          // Popped before the closing markup runs, so a style end inside that markup reaches the
          // enclosing style and not this one again.
          styles.pop_back();
          if (depth < kMaxStyleDepth) Run(s->close, depth + 1);
        }
        return true;
      }
      return false;
    }
    // Each opening tag needs a value, so a bare <color> shows as text.
    if (!hasValue || value.empty()) return false;
    if (EqualsNoCase(name, "color")) {
      Color c;
      if (!ParseColor(value, c)) return false;
      colors.emplace_back(cur.color, cur.hasColor);
      cur.color = c;
      cur.hasColor = true;
      Changed();
      return true;
    }
    if (EqualsNoCase(name, "font")) {
      const FontFace* f = FontLibrary::Find(value);
      if (!f) return false;
      fonts.push_back(cur.font);
      cur.font = f;
      Changed();
      return true;
    }
    if (EqualsNoCase(name, "size")) {
      float v = 0, s = cur.size;
      // Percent and em count from the base size, a signed number from the current one. With base
      // 20 and current 30, 50% gives 10 and +5 gives 35. The suffix is tested first, so +50% is
      // also 10.
      if (value.back() == '%') {
        if (!ParseFloat(value.substr(0, value.size() - 1), v)) return false;
        s = baseSize * v / 100.0f;
      } else if (value.size() > 2 && value.substr(value.size() - 2) == "em") {
        if (!ParseFloat(value.substr(0, value.size() - 2), v)) return false;
        s = baseSize * v;
      } else if (value[0] == '+' || value[0] == '-') {
        if (!ParseFloat(value, v)) return false;
        s = cur.size + v;
      } else {
        if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
        if (!ParseFloat(value, v)) return false;
        s = v;
      }
      // Tested on the resolved size, so a step of -40 from 30 is refused and the tag shows as
      // text.
      if (!(s > 0) || s > 10000) return false;
      sizes.push_back(cur.size);
      cur.size = s;
      Changed();
      return true;
    }
    if (EqualsNoCase(name, "space")) {
      float v = 0, w = 0;
      if (value.size() > 2 && value.substr(value.size() - 2) == "em") {
        if (!ParseFloat(value.substr(0, value.size() - 2), v)) return false;
        // Here em follows the current size, unlike in the size tag.
        w = v * cur.size;
      } else {
        if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
        if (!ParseFloat(value, v)) return false;
        w = v;
      }
      if (std::abs(w) > 100000) return false;
      // A gap is stored as character 0 carrying only a width, which may be negative.
      Emit(0, w);
      return true;
    }
    if (EqualsNoCase(name, "style")) {
      const TextStyle* s = UIStyleSheet::Find(value);
      if (!s) return false;
      styles.push_back(s);
      // Past the depth limit the markup is skipped, but the style is already on the stack, so its
      // closing tag still finds a match.
      if (depth < kMaxStyleDepth) Run(s->open, depth + 1);
      return true;
    }
    return false;
  }

  void Run(std::string_view text, int depth) {
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        size_t end = text.find('>', i + 1);
        // Another "<" before the ">" makes this one plain text: in "a < b <size=20>" only the
        // second opens a tag.
        size_t nextOpen = text.find('<', i + 1);
        if (end != std::string_view::npos && end - i - 1 <= kMaxTag && (nextOpen == std::string_view::npos || nextOpen > end) &&
            end > i + 1 && Tag(text.substr(i + 1, end - i - 1), depth)) {
          i = end + 1;
          continue;
        }
      }
      // A refused tag loses only its "<" here; the scan goes on with the character after it.
      char32_t c = DecodeUtf8(text, i);
      Emit(c);
    }
  }
};

}  // namespace

void ParseRichText(std::string_view text, const FontFace* font, float size, bool rich, RichText& out) {
  out.Clear();
  Parser p{out, size, {}, {}, {}, {}, {}, 0, false};
  p.cur.font = font;
  p.cur.size = size;
  // Plain text still goes through Emit, so its characters get a style entry as well.
  if (!rich) {
    size_t i = 0;
    while (i < text.size()) p.Emit(DecodeUtf8(text, i));
    return;
  }
  p.Run(text, 0);
}

}  // namespace pel
