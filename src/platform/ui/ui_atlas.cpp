// UI atlas pages with shelf packing; the pages live until the engine resets.
#include "platform/ui/ui_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"

namespace pel {
namespace {

struct Shelf {
  int y, height, x;
};
struct PageState {
  std::shared_ptr<UITexture> texture;
  std::vector<Shelf> shelves;
  int nextY = 0;
};
struct AtlasState {
  std::vector<PageState> pages;
  AtlasRegion white;
};
AtlasState& S() {
  static AtlasState s;
  return s;
}

bool TryPage(PageState& p, int w, int h, int& ox, int& oy) {
  constexpr int N = UIAtlas::kPageSize;
  // Best fitting shelf that is tall enough but not wastefully tall.
  Shelf* best = nullptr;
  for (auto& s : p.shelves)
    if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= N && (!best || s.height < best->height)) best = &s;
  if (!best) {
    if (p.nextY + h > N) return false;
    p.shelves.push_back({p.nextY, h, 0});
    p.nextY += h;
    best = &p.shelves.back();
  }
  ox = best->x;
  oy = best->y;
  best->x += w;
  return true;
}

}  // namespace

PEL_RESET_HOOK(ui_atlas) { S() = AtlasState{}; }

AtlasRegion UIAtlas::Allocate(int width, int height) {
  AtlasState& s = S();
  int w = width + 2, h = height + 2;  // gutter keeps bilinear samples inside the block
  if (w > kPageSize || h > kPageSize || width <= 0 || height <= 0) return {};
  for (size_t i = 0; i < s.pages.size(); ++i) {
    int x, y;
    if (TryPage(s.pages[i], w, h, x, y)) return {static_cast<int>(i), x + 1, y + 1, width, height};
  }
  PageState p;
  p.texture = std::make_shared<UITexture>(kPageSize, kPageSize, "ui-atlas-" + std::to_string(s.pages.size()));
  s.pages.push_back(std::move(p));
  int x, y;
  TryPage(s.pages.back(), w, h, x, y);
  return {static_cast<int>(s.pages.size() - 1), x + 1, y + 1, width, height};
}

std::shared_ptr<UITexture> UIAtlas::Page(int index) {
  AtlasState& s = S();
  if (index < 0 || index >= static_cast<int>(s.pages.size())) return nullptr;
  return s.pages[static_cast<size_t>(index)].texture;
}

int UIAtlas::PageCount() { return static_cast<int>(S().pages.size()); }

const AtlasRegion& UIAtlas::White() {
  AtlasState& s = S();
  if (!s.white.valid()) {
    s.white = Allocate(4, 4);
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    Write(s.white, px.data());
  }
  return s.white;
}

void UIAtlas::Write(const AtlasRegion& r, const uint8_t* rgba) {
  auto tex = Page(r.page);
  if (!tex) return;
  for (int row = 0; row < r.height; ++row)
    std::memcpy(&tex->pixels[(size_t(r.y + row) * kPageSize + r.x) * 4], rgba + size_t(row) * r.width * 4,
                size_t(r.width) * 4);
  tex->MarkDirty(r.x, r.y, r.x + r.width, r.y + r.height);
}

}  // namespace pel
