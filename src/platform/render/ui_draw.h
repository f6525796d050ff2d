// UI drawing interface: batches of coloured, textured triangles with a clip rectangle, drawn over the 3D scene.
//
// Every rendered frame, after all cameras have drawn and their post effects have run, the renderer
// clears one UiDrawList, raises UiDraw::OnDraw() with it, and draws what the subscribers added, in
// order, with blending on and no depth test. Headless runs never raise the hook; code that fills a
// list can still be tested by filling a list of its own.
//
// Positions go through the batch's projection to GL clip space: PixelProjection() for pixel
// coordinates (origin bottom left, y up, like Screen and Camera screen points), or a canvas
// camera's projectionMatrix() * worldToCameraMatrix() for a canvas placed in the world.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/render/rect.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture_2d.h"

namespace pel {

struct UiVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

/// How a batch reads its texture; the vertex colour always multiplies the result.
enum class UiTextureMode {
  Color,  ///< RGBA texel (white when there is no texture)
  Alpha,  ///< the red channel is coverage (alpha)
  Sdf,    ///< the red channel is a signed distance field, 0.5 on the edge, larger inside
};

struct UiBrush {
  Texture2DPtr texture;  ///< null: a plain colour (or the render texture)
  UiTextureMode mode = UiTextureMode::Color;
  /// Sdf only: width of an outline outside the edge, in distance-field units (0 to 0.5).
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0.5f};
  /// Sdf only: extra edge blur in distance-field units, on top of one pixel of anti-aliasing.
  float softness = 0;
  /// Read when there is no texture: what a camera drew into it (uv (0, 0) is its bottom left).
  std::shared_ptr<RenderTexture> renderTexture = nullptr;
  bool operator==(const UiBrush&) const = default;
};

class UiDrawList {
 public:
  struct Batch {
    Matrix4x4 projection{1.0f};
    std::optional<Rect> clip;  ///< pixels of the drawable, origin bottom left
    UiBrush brush;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  /// Projection of the following additions (clip space from the positions given).
  void SetProjection(const Matrix4x4& clipFromPositions) { projection_ = clipFromPositions; }
  /// Later additions draw only inside `pixels`; nested clips are the caller's intersection.
  void SetClipRect(const Rect& pixels) { clip_ = pixels; }
  void ClearClipRect() { clip_.reset(); }

  /// One quad, corners counter-clockwise from the bottom left; uv spans `uvRect`.
  void AddQuad(const Vector3& bottomLeft, const Vector3& bottomRight, const Vector3& topRight, const Vector3& topLeft,
               const Color& color, const UiBrush& brush = {}, const Rect& uvRect = Rect(0, 0, 1, 1));
  /// An axis-aligned quad in the plane z = 0.
  void AddRect(const Rect& r, const Color& color, const UiBrush& brush = {}, const Rect& uvRect = Rect(0, 0, 1, 1));
  /// Indexed triangles (indices into `vertices`, three per triangle).
  void AddTriangles(const std::vector<UiVertex>& vertices, const std::vector<uint32_t>& indices,
                    const UiBrush& brush = {});

  void Clear();
  /// Where the list stands, for taking back what was added after it.
  struct Mark {
    size_t vertices = 0, indices = 0, batches = 0;
    uint32_t lastBatchIndices = 0;
  };
  Mark mark() const;
  /// Drops everything added since `m`, and the state (projection, clip) returns to none set.
  void Rewind(const Mark& m);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  /// Consecutive additions with the same projection, clip and brush share one batch.
  const std::vector<Batch>& batches() const { return batches_; }

  /// Pixel coordinates of a width x height drawable to clip space (origin bottom left, y up).
  static Matrix4x4 PixelProjection(float width, float height);

 private:
  Batch& CurrentBatch(const UiBrush& brush);

  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
  Matrix4x4 projection_{1.0f};
  std::optional<Rect> clip_;
};

struct UiDraw {
  /// Raised once per rendered frame with the cleared list; subscribers add their drawing.
  static Event<UiDrawList&>& OnDraw();
};

}  // namespace pel
