// UI atlas pages with shelf packing; the pages live until the engine resets.
#include "platform/ui/ui_atlas.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"

namespace pel {
namespace {
// Packs many small pictures into shared texture pages, one atlas for sprites and one for glyphs,
// both created on first use and dropped together on reset. Allocate tries the existing pages
// through TryPage, then adds or grows the last page; Write fills the returned block, and UV turns
// it into texture coordinates. Regions hold pixel positions, which survive a growth, while
// coordinates from UV must be fetched again whenever growths() changes.
struct Atlases {
  UIAtlas sprites{TextureFormat::RGBA8, 1024};
  UIAtlas glyphs{TextureFormat::R8, 2048, 512};  // a phone showing one language fills little
  AtlasRegion white;
};
std::optional<Atlases>& A() {
  static std::optional<Atlases> a;
  return a;
}
Atlases& Get() {
  if (!A()) A().emplace();
  return *A();
}
}  // namespace

PEL_RESET_HOOK(ui_atlas) { A().reset(); }

UIAtlas& UIAtlas::Sprites() { return Get().sprites; }
UIAtlas& UIAtlas::Glyphs() { return Get().glyphs; }

const AtlasRegion& UIAtlas::White() {
  Atlases& a = Get();
  // The region lives beside the atlases in one struct, so a reset clears both and the block is
  // allocated again on next use.
  if (!a.white.valid()) {
    a.white = a.sprites.Allocate(4, 4);
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    a.sprites.Write(a.white, px.data());
  }
  return a.white;
}

// Finds room for a block whose size already includes the gutter and returns its corner in ox and
// oy. On failure the page is left unchanged, so the caller can try another page.
bool UIAtlas::TryPage(PageState& p, int w, int h, int& ox, int& oy) const {
  // The lowest shelf that is tall enough without wasting much; else a new shelf.
  Shelf* best = nullptr;
  // A block 12 high accepts shelves from 12 to 18 high (12 + 12 / 3 + 2). The width is checked
  // against the current page size, so after a growth old shelves gain room on their right.
  for (auto& s : p.shelves)
    if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= p.size && (!best || s.height < best->height)) best = &s;
  if (!best) {
    if (p.nextY + h > p.size || w > p.size) return false;
    p.shelves.push_back({p.nextY, h, 0});
    p.nextY += h;
    best = &p.shelves.back();
  }
  ox = best->x;
  oy = best->y;
  best->x += w;
  return true;
}

AtlasRegion UIAtlas::Allocate(int width, int height) {
  // One pixel is added on each side; the returned x and y are shifted by 1, so the caller sees
  // just the inner block.
  int w = width + 2, h = height + 2;
  if (width <= 0 || height <= 0 || w > size_ || h > size_) return {};
  int x = 0, y = 0;
  for (size_t i = 0; i < pages_.size(); ++i)
    if (TryPage(pages_[i], w, h, x, y)) return {static_cast<int>(i), x + 1, y + 1, width, height};
  // Only the newest page can still be growing; earlier ones are full at the largest size.
  if (pages_.empty() || pages_.back().size >= size_) {
    PageState p;
    p.size = first_;
    p.texture = std::make_shared<Texture2D>(first_, first_, format_);
    p.texture->name = (format_ == TextureFormat::R8 ? "ui-glyphs-" : "ui-sprites-") + std::to_string(pages_.size());
    pages_.push_back(std::move(p));
  }
  PageState& last = pages_.back();
  while (!TryPage(last, w, h, x, y)) Grow(last);  // ends: a block fits a page of the largest size
  return {static_cast<int>(pages_.size() - 1), x + 1, y + 1, width, height};
}

// Copies the page into the top left of a larger one and hands it to the same texture object, so
// pointers from Page stay good.
void UIAtlas::Grow(PageState& p) {
  int n = std::min(p.size * 2, size_);
  int bpp = p.texture->bytesPerPixel();
  std::vector<uint8_t> px(size_t(n) * size_t(n) * size_t(bpp), 0);
  const std::vector<uint8_t>& old = p.texture->pixels();
  // Rows are copied one at a time because the stride changes: row y starts at y * p.size in the
  // old pixels but at y * n in the new. p.size must therefore keep its old value until the copy is
  // done.
  for (int y = 0; y < p.size; ++y)
    std::copy_n(old.begin() + ptrdiff_t(y) * p.size * bpp, size_t(p.size) * size_t(bpp), px.begin() + ptrdiff_t(y) * n * bpp);
  p.texture->SetPixels(n, n, format_, std::move(px));
  p.size = n;
  ++growths_;
}

void UIAtlas::Write(const AtlasRegion& r, const uint8_t* pixels) {
  if (!r.valid() || r.page >= pageCount()) return;
  pages_[static_cast<size_t>(r.page)].texture->SetRegion(r.x, r.y, r.width, r.height, pixels);
}

const Texture2DPtr& UIAtlas::Page(int index) const {
  static const Texture2DPtr none;
  if (index < 0 || index >= pageCount()) return none;
  return pages_[static_cast<size_t>(index)].texture;
}

Rect UIAtlas::UV(const AtlasRegion& r) const {
  if (!r.valid() || r.page >= pageCount()) return Rect();
  // On a 512 page, a 30 x 30 block at (1, 1) gives u = 1/512 and v = 1 - 31/512; once the page is
  // 1024 the same block gives 1/1024 and 1 - 31/1024.
  float s = static_cast<float>(pages_[static_cast<size_t>(r.page)].size);
  return Rect(r.x / s, 1.0f - (r.y + r.height) / s, r.width / s, r.height / s);
}

}  // namespace pel
