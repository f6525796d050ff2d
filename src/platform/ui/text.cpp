// Text: cached parse and layout, glyph quads with per-size outline brushes.
#include "platform/content/registry.h"
#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/font.h"
#include "platform/ui/glyph_prewarm.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_style_sheet.h"

namespace pel {

// Draws a rich-text label through two cached stages, parse and layout, each redone only when its
// key differs. PopulateMesh calls layout(), which calls Parse(), so the styles it indexes belong
// to the glyphs it walks. Parse bumps parseVersion_, and that number is part of both layout keys,
// so new markup also invalidates the placed glyphs and the preferred width. The face is looked up
// again when the font name changes.
const FontFace* Text::Face() const {
  if (!face_ || faceName_ != font) {
    const FontFace* f = FontLibrary::Find(font);
    face_ = f ? f : FontLibrary::Default();
    faceName_ = font;
  }
  return face_;
}

void Text::Parse() {
  // Part of the key, so a style sheet change causes a new parse even when the text is the same.
  uint64_t styles = UIStyleSheet::version();
  if (parsedKey_.text == text && parsedKey_.font == font && parsedKey_.fontSize == fontSize &&
      parsedKey_.rich == richText && parsedKey_.styles == styles)
    return;
  ParseRichText(text, Face(), fontSize, richText, parsed_);
  // The first parse makes this 1, while an unused LayoutKey holds 0, so a fresh key cannot match.
  ++parseVersion_;
  parsedKey_.text = text;
  parsedKey_.font = font;
  parsedKey_.fontSize = fontSize;
  parsedKey_.rich = richText;
  parsedKey_.styles = styles;
}

const TextLayout& Text::layout() {
  Parse();
  Rect r = rectTransform() ? rectTransform()->rect() : Rect();
  // The rect's position counts as well as its size, because glyph pens are stored in rect
  // coordinates.
  LayoutKey k{parseVersion_, lineSpacing, r.width, r.height, r.x, r.y, alignment, verticalAlignment, wordWrap};
  if (k == laidKey_) return layout_;
  LayoutText(parsed_, {r, alignment, verticalAlignment, wordWrap, lineSpacing}, layout_);
  laidKey_ = k;
  return layout_;
}

float Text::preferredWidth() {
  Parse();
  LayoutKey k{parseVersion_, lineSpacing, 0, 0, 0, 0, TextAlignH::Left, TextAlignV::Top, false};
  if (k == preferredKey_) return preferredWidth_;
  // Laid out into scratch_ under its own key, so measuring does not disturb layout_ or force it to
  // be redone.
  LayoutText(parsed_, {Rect(0, 0, 0, 0), TextAlignH::Left, TextAlignV::Top, false, lineSpacing}, scratch_);
  preferredWidth_ = scratch_.width;
  preferredKey_ = k;
  return preferredWidth_;
}

float Text::preferredHeight() { return layout().height; }

void Text::PopulateMesh(UIMesh& mesh) {
  const TextLayout& l = layout();
  Color base = drawColor();
  UIAtlas& atlas = UIAtlas::Glyphs();
  UiBrush brush;
  brush.mode = UiTextureMode::Sdf;
  brush.outlineColor = outlineColor;
  brush.softness = Clamp01(softness) * 0.5f;
  // One distance-field pixel is this many field units (the field spans 0..1 over twice the spread).
  constexpr float kUnitsPerSdfPixel = 0.5f / FontFace::kSdfSpread;
  // No glyph has this size, so the first one drawn sets the brush.
  float lastSize = -1;
  for (const PlacedGlyph& pg : l.glyphs) {
    const Glyph& g = *pg.glyph;
    // A glyph the frame's budget cannot build yet is left out; the next frame asks again.
    if (!g.rendered && !GlyphPrewarm::RenderNow(g)) continue;
    if (g.blank || !g.region.valid()) continue;
    if (pg.size != lastSize || brush.texture != atlas.Page(g.region.page)) {
      // Outline width in field units depends on the size the glyph is drawn at.
      float w = outlineWidth > 0 ? outlineWidth * (FontFace::kSdfEm / pg.size) * kUnitsPerSdfPixel : 0;
      // Snapped to steps of 1/256 (0.1 becomes 26/256) and capped short of 0.5, where the field
      // ends. Doubling the glyph size halves w, which keeps the outline equally wide in canvas
      // units.
      brush.outlineWidth = std::min(std::round(w * 256.0f) / 256.0f, 0.45f);
      brush.texture = atlas.Page(g.region.page);
      mesh.SetBrush(brush);
      lastSize = pg.size;
    }
    const RichStyle& s = parsed_.styles[pg.style];
    // A tagged colour is multiplied by the base, so the label's own tint and fade still affect it.
    Color c = s.hasColor ? Color(s.color.r * base.r, s.color.g * base.g, s.color.b * base.b, s.color.a * base.a) : base;
    // Glyph boxes are in em units: pen 10, x0 0.1 and size 24 put the left edge at 12.4.
    Rect q = Rect::MinMax(pg.pen.x + g.x0 * pg.size, pg.pen.y + g.y0 * pg.size, pg.pen.x + g.x1 * pg.size,
                          pg.pen.y + g.y1 * pg.size);
    mesh.AddRect(q, atlas.UV(g.region), c);  // the page may have grown since the glyph was built
  }
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::TextAlignH) {
  PEL_VALUE(Left);
  PEL_VALUE(Center);
  PEL_VALUE(Right);
}
PEL_REGISTER_ENUM(pel::TextAlignV) {
  PEL_VALUE(Top);
  PEL_VALUE(Middle);
  PEL_VALUE(Bottom);
}
// Plain fields need no setters here: Parse and layout() compare them with their keys on the next
// call, and PopulateMesh reads the outline and softness directly.
PEL_REGISTER_COMPONENT(pel::Text) {
  PEL_BASE(pel::Graphic);
  PEL_FIELD(text);
  PEL_FIELD(font);
  PEL_FIELD(fontSize);
  PEL_FIELD(alignment);
  PEL_FIELD(verticalAlignment);
  PEL_FIELD(wordWrap);
  PEL_FIELD(richText);
  PEL_FIELD(lineSpacing);
  PEL_FIELD(outlineColor);
  PEL_FIELD(outlineWidth);
  PEL_FIELD(softness);
}
