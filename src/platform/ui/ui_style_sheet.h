// UIStyleSheet: named text styles (<style=POS> and the like) as opening and closing markup, from content/ui/styles.json.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace pel {

struct TextStyle {
  std::string open;   ///< markup that <style=NAME> stands for
  std::string close;  ///< markup that the matching </style> stands for
};

class UIStyleSheet {
 public:
  /// The style of a name (exact case), loading the content sheet on first use; nullptr when unknown.
  static const TextStyle* Find(std::string_view name);
  /// Adds or replaces a style (tools and tests).
  static void Set(const std::string& name, TextStyle style);
  /// Reads a sheet: { "styles": { "POS": { "open": "...", "close": "..." } } }; replaces the styles.
  /// Messages name the file as `name` (the content-relative path), or by its path when empty.
  static Status Load(const std::filesystem::path& file, const std::string& name = "");
  /// Validates a sheet's text without touching the styles in use (check-content).
  static Status Check(std::string_view text, const std::string& name);
  /// Bumped whenever the styles change, so texts lay out again.
  static uint64_t version();
};

}  // namespace pel
