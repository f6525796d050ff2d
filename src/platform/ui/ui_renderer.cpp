// UIRenderer: graphics in draw order, regrouped by brush and clip where no overlap forbids it, into the draw list.
#include "platform/ui/ui_renderer.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/glyph_prewarm.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_atlas.h"

namespace pel {
namespace {
bool g_hooked = false;

// One run of one graphic: its triangles, brush and clip, and where it lies on the canvas.
struct Piece {
  uint32_t i0, iCount;
  int key;
  int depth;
  Vector2 mn, mx;
};

struct Frame {
  UIMesh mesh;  // every graphic of the canvas, in canvas units
  std::vector<std::pair<size_t, int>> graphicRuns;  // first run of each graphic, its clip key
  std::vector<std::optional<Rect>> clips;
  std::vector<Piece> pieces;
  std::vector<std::pair<UiBrush, std::optional<Rect>>> keys;
  std::vector<int> cellDepth, cellKey;
  std::vector<UiVertex> outVerts;
  std::vector<uint32_t> outIdx;
  std::vector<uint32_t> remap;
  std::vector<uint32_t> remapKeyGen;
  uint32_t gen = 1;
};

int ClipOf(Frame& f, const std::optional<Rect>& clip) {
  if (!f.clips.empty() && f.clips.back() == clip) return int(f.clips.size() - 1);
  f.clips.push_back(clip);
  return int(f.clips.size() - 1);
}

int KeyOf(Frame& f, const UiBrush& b, const std::optional<Rect>& clip) {
  for (size_t i = 0; i < f.keys.size(); ++i)
    if (f.keys[i].first == b && f.keys[i].second == clip) return int(i);
  f.keys.emplace_back(b, clip);
  return int(f.keys.size() - 1);
}

constexpr float kCell = 16.0f;
constexpr int kMaxCells = 256;
constexpr int kMixed = -2;

}  // namespace

PEL_RESET_HOOK(ui_renderer) { g_hooked = false; }

void UIRenderer::Hook() {
  if (g_hooked) return;
  g_hooked = true;
  UiDraw::OnDraw().Add([](UiDrawList& list) { Draw(list); });
}

void UIRenderer::Draw(UiDrawList& list) {
  const UiDrawList::Mark start = list.mark();
  uint64_t growths = UIAtlas::Glyphs().growths();
  GlyphPrewarm::BeginFrame();
  for (Canvas* c : Canvas::All()) DrawCanvas(*c, list);
  GlyphPrewarm::EndFrame();
  // A glyph page that grew during the frame moved the coordinates of every glyph on it, and the
  // texts drawn before were laid on the old size: draw them again (the glyphs are built by now).
  for (int again = 0; again < 2 && UIAtlas::Glyphs().growths() != growths; ++again) {
    growths = UIAtlas::Glyphs().growths();
    list.Rewind(start);
    for (Canvas* c : Canvas::All()) DrawCanvas(*c, list);
  }
}

void UIRenderer::DrawCanvas(Canvas& canvas, UiDrawList& list) {
  canvas.Refresh();
  static Frame f;  // UI runs on the main thread; storage is reused frame to frame
  UIMesh& mesh = f.mesh;
  mesh.Clear();
  f.graphicRuns.clear();
  f.clips.clear();
  f.pieces.clear();
  f.keys.clear();
  const Matrix4x4& toWorld = canvas.transform()->localToWorldMatrix();
  const Matrix4x4 toCanvas = canvas.transform()->worldToLocalMatrix();

  for (Graphic* g : canvas.graphicsInOrder()) {
    std::optional<Rect> clip;
    if (g->clipped()) {
      // The mask rect (canvas units) as the pixel rect it covers.
      const Rect& c = g->clipRect();
      Vector2 mn(1e30f), mx(-1e30f);
      for (Vector2 p : {c.position(), Vector2(c.xMax(), c.yMax()), Vector2(c.x, c.yMax()), Vector2(c.xMax(), c.y)}) {
        Vector3 s = canvas.WorldToScreen(Vector3(toWorld * Vector4(p, 0, 1)));
        mn = glm::min(mn, Vector2(s));
        mx = glm::max(mx, Vector2(s));
      }
      clip = Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
      if (clip->width <= 0 || clip->height <= 0) continue;  // masked away entirely
    }
    size_t v0 = mesh.vertices.size();
    mesh.BreakRun();
    f.graphicRuns.emplace_back(mesh.runs.size() - 1, ClipOf(f, clip));
    g->PopulateMesh(mesh);
    // Local UI vertices lie in the plane z = 0: an affine map of x and y into canvas units.
    Matrix4x4 m = toCanvas * g->transform()->localToWorldMatrix();
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], ff = m[1][2];
    const float tx = m[3][0], ty = m[3][1], tz = m[3][2];
    for (size_t k = v0; k < mesh.vertices.size(); ++k) {
      UiVertex& v = mesh.vertices[k];
      float x = v.position.x, y = v.position.y;
      v.position = {a * x + d * y + tx, b * x + e * y + ty, c * x + ff * y + tz};
    }
  }
  for (size_t gi = 0; gi < f.graphicRuns.size(); ++gi) {
    size_t r0 = f.graphicRuns[gi].first;
    size_t r1 = gi + 1 < f.graphicRuns.size() ? f.graphicRuns[gi + 1].first : mesh.runs.size();
    const std::optional<Rect>& clip = f.clips[size_t(f.graphicRuns[gi].second)];
    for (size_t ri = r0; ri < r1; ++ri) {
      const UIMesh::Run& r = mesh.runs[ri];
      if (r.indexCount == 0) continue;
      Piece p{r.firstIndex, r.indexCount, KeyOf(f, r.brush, clip), 0, Vector2(1e30f), Vector2(-1e30f)};
      for (uint32_t k = r.firstIndex; k < r.firstIndex + r.indexCount; ++k) {
        Vector2 q(mesh.vertices[mesh.indices[k]].position);
        p.mn = glm::min(p.mn, q);
        p.mx = glm::max(p.mx, q);
      }
      f.pieces.push_back(p);
    }
  }
  if (f.pieces.empty()) return;

  // Depth: above every earlier piece it may overlap, one level higher when that piece cannot share
  // its batch. Pieces of one depth and key then draw together without changing what covers what.
  // Overlap is judged by grid cells (conservative), each cell keeping its top depth and key.
  Rect cr = canvas.rectTransform()->rect();
  int nx = std::clamp(int(std::ceil(cr.width / kCell)), 1, kMaxCells);
  int ny = std::clamp(int(std::ceil(cr.height / kCell)), 1, kMaxCells);
  float cw = cr.width / nx, ch = cr.height / ny;
  f.cellDepth.assign(size_t(nx * ny), -1);
  f.cellKey.assign(size_t(nx * ny), -1);
  for (Piece& p : f.pieces) {
    int x0 = std::clamp(int((p.mn.x - cr.x) / cw), 0, nx - 1), x1 = std::clamp(int((p.mx.x - cr.x) / cw), 0, nx - 1);
    int y0 = std::clamp(int((p.mn.y - cr.y) / ch), 0, ny - 1), y1 = std::clamp(int((p.mx.y - cr.y) / ch), 0, ny - 1);
    int depth = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        size_t i = size_t(y * nx + x);
        if (f.cellDepth[i] < 0) continue;
        depth = std::max(depth, f.cellDepth[i] + (f.cellKey[i] == p.key ? 0 : 1));
      }
    p.depth = depth;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        size_t i = size_t(y * nx + x);
        if (depth > f.cellDepth[i]) {
          f.cellDepth[i] = depth;
          f.cellKey[i] = p.key;
        } else if (depth == f.cellDepth[i] && f.cellKey[i] != p.key) {
          f.cellKey[i] = kMixed;
        }
      }
  }
  std::stable_sort(f.pieces.begin(), f.pieces.end(), [](const Piece& a, const Piece& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.key < b.key;
  });

  Vector2 screen = Canvas::ScreenSize();
  if (Camera* cam = canvas.activeCamera())
    list.SetProjection(cam->projectionMatrix() * cam->worldToCameraMatrix() * toWorld);
  else
    list.SetProjection(UiDrawList::PixelProjection(screen.x, screen.y) * toWorld);
  // Consecutive pieces of one key become one call; vertices are renumbered per call.
  // Each vertex is copied once per call (a generation mark tells whether it already was).
  size_t i = 0;
  f.remap.resize(mesh.vertices.size());
  f.remapKeyGen.assign(mesh.vertices.size(), 0);
  while (i < f.pieces.size()) {
    int key = f.pieces[i].key;
    f.outVerts.clear();
    f.outIdx.clear();
    for (; i < f.pieces.size() && f.pieces[i].key == key; ++i) {
      const Piece& p = f.pieces[i];
      for (uint32_t k = p.i0; k < p.i0 + p.iCount; ++k) {
        uint32_t vi = mesh.indices[k];
        if (f.remapKeyGen[vi] != f.gen) {
          f.remap[vi] = uint32_t(f.outVerts.size());
          f.remapKeyGen[vi] = f.gen;
          f.outVerts.push_back(mesh.vertices[vi]);
        }
        f.outIdx.push_back(f.remap[vi]);
      }
    }
    ++f.gen;
    const auto& [brush, clip] = f.keys[size_t(key)];
    if (clip) list.SetClipRect(*clip);
    else list.ClearClipRect();
    list.AddTriangles(f.outVerts, f.outIdx, brush);
  }
  list.ClearClipRect();
}

}  // namespace pel
