// Text: a rich-text label drawn from distance-field glyphs, with alignment, wrapping, spacing and an outline.
#pragma once
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace pel {

class FontFace;

class Text : public Graphic {
 public:
  std::string text;
  /// Face name, e.g. "OpenSans-Light SDF"; unknown names fall back to the default face.
  std::string font = "OpenSans-Regular SDF";
  float fontSize = 24;  ///< canvas units per em
  TextAlignH alignment = TextAlignH::Left;
  TextAlignV verticalAlignment = TextAlignV::Top;
  bool wordWrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  Color outlineColor{0, 0, 0, 0.5f};
  float outlineWidth = 0;  ///< canvas units around each glyph
  float softness = 0;      ///< extra edge blur, 0..1 of the field's spread

  /// Outline given as a distance on both axes (the larger one counts: the outline is round).
  void SetOutlineDistance(Vector2 d) { outlineWidth = std::max(std::abs(d.x), std::abs(d.y)); }

  /// Width of the text on one line per paragraph (no wrapping), and the height it takes at its
  /// current width.
  float preferredWidth();
  float preferredHeight();
  /// The layout for the current text and rect (recomputed only when they changed).
  const TextLayout& layout();

  void PopulateMesh(UIMesh& mesh) override;
  const char* TypeName() const override { return "Text"; }

 private:
  const FontFace* Face() const;
  void Parse();
  struct ParseKey {
    std::string text, font;
    float fontSize = -1;
    bool rich = false;
    uint64_t styles = 0;
  };
  struct LayoutKey {
    uint64_t parse = 0;
    float lineSpacing = 0, width = 0, height = 0, x = 0, y = 0;
    TextAlignH alignH{};
    TextAlignV alignV{};
    bool wrap = false;
    bool operator==(const LayoutKey&) const = default;
  };
  ParseKey parsedKey_;
  uint64_t parseVersion_ = 0;
  LayoutKey laidKey_, preferredKey_;
  RichText parsed_;
  TextLayout layout_;
  TextLayout scratch_;
  float preferredWidth_ = 0;
  mutable std::string faceName_;
  mutable const FontFace* face_ = nullptr;
};

}  // namespace pel
