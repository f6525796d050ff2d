// Parsing JSON text with every library error turned into a positioned message.
#include "platform/content/json_text.h"

#include <cfloat>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pel {

using nlohmann::json;

namespace {
constexpr size_t kMaxDetail = 160;  // the library quotes what it read last, which may be huge

struct Span {
  size_t start, length;
};

bool Digit(std::string_view t, size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; }

// The end of the JSON number starting at `i` (-?digits(.digits)?([eE][+-]?digits)?), as the
// library reads it; `i` itself when there is none.
size_t NumberEnd(std::string_view t, size_t i) {
  size_t j = i;
  if (j < t.size() && t[j] == '-') ++j;
  if (!Digit(t, j)) return i;
  while (Digit(t, j)) ++j;
  if (j < t.size() && t[j] == '.' && Digit(t, j + 1))
    for (++j; Digit(t, j);) ++j;
  if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
    size_t k = j + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    if (Digit(t, k)) {
      while (Digit(t, k)) ++k;
      j = k;
    }
  }
  return j;
}

struct Scan {
  std::vector<Span> overflows;
  size_t tooDeepAt = std::string_view::npos;  ///< the first bracket past the depth limit
};

// One pass outside strings: numbers beyond a double (the library refuses them) and nesting past
// the limit (refused here, so the parser needs no callback on every value).
Scan ScanText(std::string_view text, int maxDepth) {
  Scan out;
  int depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '[' || c == '{') {
      if (++depth > maxDepth && out.tooDeepAt == std::string_view::npos) out.tooDeepAt = i;
      ++i;
    } else if (c == ']' || c == '}') {
      --depth;
      ++i;
    } else if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const size_t start = i;
      i = std::max(NumberEnd(text, i), i + 1);
      std::string_view token = text.substr(start, i - start);
      // Only an exponent or a very long integer part can leave a double's range.
      if (token.find_first_of("eE") != std::string_view::npos || token.size() > 300) {
        const std::string t(token);
        if (std::isinf(std::strtod(t.c_str(), nullptr))) out.overflows.push_back({start, token.size()});
      }
    } else {
      ++i;
    }
  }
  return out;
}

std::string Detail(const char* what) {
  std::string s = what;
  // "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error ..." -> "syntax error ..."
  if (size_t col = s.find("column "); col != std::string::npos) {
    if (size_t colon = s.find(": ", col); colon != std::string::npos) s.erase(0, colon + 2);
  } else if (s.rfind("[json.exception.", 0) == 0) {
    if (size_t close = s.find("] "); close != std::string::npos) s.erase(0, close + 2);
  }
  if (s.size() > kMaxDetail) s = s.substr(0, kMaxDetail) + "...";
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
  return s;
}
}  // namespace

std::string TextPosition(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= FLT_MAX; }

std::string OverflowedNumber(const json& j) {
  if (!j.is_string()) return "";
  const std::string& s = j.get_ref<const std::string&>();
  return s.size() > 1 && s[0] == '\0' ? s.substr(1) : "";
}

Result<json> ParseJsonText(std::string_view original, const JsonTextOptions& options) {
  const Scan scan = ScanText(original, options.maxDepth);
  if (scan.tooDeepAt != std::string_view::npos)
    return Error{TextPosition(original, scan.tooDeepAt) + ": nested deeper than " + std::to_string(options.maxDepth) +
                 " levels"};
  const std::vector<Span>& overflows = scan.overflows;
  if (!overflows.empty() && !options.markOverflow) {
    const Span& o = overflows.front();
    return Error{TextPosition(original, o.start) + ": expected a number within a double's range, got " +
                 std::string(original.substr(o.start, std::min<size_t>(o.length, 40)))};
  }
  // Marked: each overflowing number becomes the string "\u0000<its text>".
  std::string marked;
  std::vector<std::pair<size_t, Span>> moved;  // marked offset of each marker, and the original token
  if (!overflows.empty()) {
    size_t from = 0;
    for (const Span& o : overflows) {
      marked.append(original.substr(from, o.start - from));
      moved.push_back({marked.size(), o});
      marked += "\"\\u0000";
      marked.append(original.substr(o.start, o.length));
      marked += '"';
      from = o.start + o.length;
    }
    marked.append(original.substr(from));
  }
  std::string_view text = overflows.empty() ? original : std::string_view(marked);
  auto originalOffset = [&](size_t at) {
    size_t delta = 0;
    for (const auto& [markedAt, o] : moved) {
      if (at < markedAt) break;
      const size_t markerLength = o.length + 8;
      if (at < markedAt + markerLength) return o.start;
      delta += markerLength - o.length;
    }
    return at - delta;
  };

  try {
    return json::parse(text.begin(), text.end(), nullptr, true, false);
  } catch (const json::parse_error& e) {
    const size_t at = e.byte > 0 ? e.byte - 1 : 0;
    return Error{TextPosition(original, originalOffset(at)) + ": " + Detail(e.what())};
  } catch (const json::exception& e) {
    return Error{Detail(e.what())};
  }
}

}  // namespace pel
