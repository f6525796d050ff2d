// UI draw list: batching of quads and triangles by projection, clip and brush.
#include "platform/render/ui_draw.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"

namespace pel {

// Collects UI geometry into shared vertex and index arrays, split into batches that each cover a
// run of indices. Every add first asks for the current batch, which continues the last one only
// while projection, clip and brush all match it. Only neighbours merge, so the order of drawing is
// kept. A mark records the array sizes so that Rewind can drop whatever was added later.
UiDrawList::Batch& UiDrawList::CurrentBatch(const UiBrush& brush) {
  if (batches_.empty() || batches_.back().projection != projection_ || batches_.back().clip != clip_ ||
      !(batches_.back().brush == brush)) {
    Batch b;
    b.projection = projection_;
    b.clip = clip_;
    b.brush = brush;
    // The run starts at the present end of the indices, so the batch must be fetched before its
    // indices are pushed.
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    batches_.push_back(std::move(b));
  }
  return batches_.back();
}

void UiDrawList::AddQuad(const Vector3& bl, const Vector3& br, const Vector3& tr, const Vector3& tl,
                         const Color& color, const UiBrush& brush, const Rect& uv) {
  Batch& b = CurrentBatch(brush);
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({bl, {uv.xMin(), uv.yMin()}, color});
  vertices_.push_back({br, {uv.xMax(), uv.yMin()}, color});
  vertices_.push_back({tr, {uv.xMax(), uv.yMax()}, color});
  vertices_.push_back({tl, {uv.xMin(), uv.yMax()}, color});
  // Two triangles share the bl-tr diagonal; with base 8 the indices are 8, 9, 10 and 8, 10, 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  b.indexCount += 6;
}

void UiDrawList::AddRect(const Rect& r, const Color& color, const UiBrush& brush, const Rect& uvRect) {
  AddQuad({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}, color,
          brush, uvRect);
}

void UiDrawList::AddTriangles(const std::vector<UiVertex>& v, const std::vector<uint32_t>& idx, const UiBrush& brush) {
  Batch& b = CurrentBatch(brush);
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v.begin(), v.end());
  uint32_t added = 0;
  // One or two leftover indices at the end are ignored.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;  // skip bad triangles
    for (size_t k = 0; k < 3; ++k) indices_.push_back(base + idx[i + k]);
    added += 3;
  }
  // Counts only accepted triangles, keeping the batch's range equal to the indices really pushed.
  b.indexCount += added;
}

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  projection_ = Matrix4x4(1.0f);
  clip_.reset();
}

UiDrawList::Mark UiDrawList::mark() const {
  return {vertices_.size(), indices_.size(), batches_.size(), batches_.empty() ? 0u : batches_.back().indexCount};
}

void UiDrawList::Rewind(const Mark& m) {
  // A mark beyond the present sizes, such as one taken before a Clear, is ignored.
  if (m.indices > indices_.size() || m.batches > batches_.size()) return;
  vertices_.resize(std::min(m.vertices, vertices_.size()));
  indices_.resize(m.indices);
  batches_.resize(m.batches);
  // If the last batch had 6 indices at the mark and another quad raised it to 12, resizing the
  // batch list alone would leave 12.
  if (!batches_.empty()) batches_.back().indexCount = m.lastBatchIndices;  // it may have been continued
  // The mark holds no projection or clip, so callers must set theirs again after rewinding.
  projection_ = Matrix4x4(1.0f);
  clip_.reset();
}

Matrix4x4 UiDrawList::PixelProjection(float width, float height) {
  // Pixel (0, 0) maps to the bottom-left corner; at width 800, x = 400 lands on 0.
  return glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f);
}

Event<UiDrawList&>& UiDraw::OnDraw() {
  static Event<UiDrawList&> e;
  return e;
}
PEL_RESET_HOOK(ui_draw) { UiDraw::OnDraw().RemoveAll(); }

}  // namespace pel
