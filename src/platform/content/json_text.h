// Parsing JSON text for every reader of outside files: each error the JSON library can raise
// becomes a message with line and column, never an exception.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace pel {

struct JsonTextOptions {
  /// Deeper nesting is an error (nothing downstream has to guard its recursion).
  int maxDepth = 128;
  /// A number beyond a double reads as a marker (see OverflowedNumber) instead of failing the
  /// whole text, for readers that report a broken entry and keep the rest.
  bool markOverflow = false;
};

/// The parsed value, or "line L, column C: what went wrong" (both 1-based).
Result<nlohmann::json> ParseJsonText(std::string_view text, const JsonTextOptions& options = {});

/// The number's own text when `j` is the marker of a number beyond a double; "" otherwise.
std::string OverflowedNumber(const nlohmann::json& j);

/// "line L, column C" of a 0-based byte offset into `text`.
std::string TextPosition(std::string_view text, size_t offset);

/// True when `d` is finite and fits a float (a float field given 3.5e38 is an error, not infinity).
bool FitsFloat(double d);

}  // namespace pel
