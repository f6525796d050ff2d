// UIRenderer: graphics in draw order, their meshes moved to world space, clip rects in pixels.
#include "platform/ui/ui_renderer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace pel {
namespace {
bool g_hooked = false;
}

PEL_RESET_HOOK(ui_renderer) { g_hooked = false; }

void UIRenderer::Hook() {
  if (g_hooked) return;
  g_hooked = true;
  UiDraw::OnDraw().Add([](UiDrawList& list) { Draw(list); });
}

void UIRenderer::Draw(UiDrawList& list) {
  for (Canvas* c : Canvas::All()) DrawCanvas(*c, list);
}

void UIRenderer::DrawCanvas(Canvas& canvas, UiDrawList& list) {
  canvas.Refresh();
  Vector2 screen = Canvas::ScreenSize();
  if (Camera* cam = canvas.activeCamera())
    list.SetProjection(cam->projectionMatrix() * cam->worldToCameraMatrix());
  else
    list.SetProjection(UiDrawList::PixelProjection(screen.x, screen.y));
  thread_local UIMesh mesh;
  thread_local std::vector<UiVertex> runVerts;
  thread_local std::vector<uint32_t> runIdx;
  const Matrix4x4& toWorld = canvas.transform()->localToWorldMatrix();
  bool clipping = false;
  Rect lastClip;
  for (Graphic* g : canvas.graphicsInOrder()) {
    Rect pixels;
    if (g->clipped()) {
      // The mask rect (canvas units) as the pixel rect it covers.
      const Rect& c = g->clipRect();
      Vector2 mn(1e30f), mx(-1e30f);
      for (Vector2 p : {c.position(), Vector2(c.xMax(), c.yMax()), Vector2(c.x, c.yMax()), Vector2(c.xMax(), c.y)}) {
        Vector3 s = canvas.WorldToScreen(Vector3(toWorld * Vector4(p, 0, 1)));
        mn = glm::min(mn, Vector2(s));
        mx = glm::max(mx, Vector2(s));
      }
      pixels = Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
      if (pixels.width <= 0 || pixels.height <= 0) continue;  // masked away entirely
    }
    mesh.Clear();
    g->PopulateMesh(mesh);
    if (mesh.indices.empty()) continue;
    if (g->clipped() && (!clipping || !(pixels == lastClip))) {
      list.SetClipRect(pixels);
      clipping = true;
      lastClip = pixels;
    } else if (!g->clipped() && clipping) {
      list.ClearClipRect();
      clipping = false;
    }
    const Matrix4x4& m = g->transform()->localToWorldMatrix();
    for (UiVertex& v : mesh.vertices) v.position = Vector3(m * Vector4(v.position, 1.0f));
    if (mesh.runs.size() == 1) {
      list.AddTriangles(mesh.vertices, mesh.indices, mesh.runs[0].brush);
      continue;
    }
    for (const UIMesh::Run& r : mesh.runs) {
      if (r.indexCount == 0) continue;
      // A run's own vertices, renumbered from 0.
      runVerts.clear();
      runIdx.clear();
      uint32_t lo = UINT32_MAX, hi = 0;
      for (uint32_t k = r.firstIndex; k < r.firstIndex + r.indexCount; ++k) {
        lo = std::min(lo, mesh.indices[k]);
        hi = std::max(hi, mesh.indices[k]);
      }
      runVerts.assign(mesh.vertices.begin() + lo, mesh.vertices.begin() + hi + 1);
      for (uint32_t k = r.firstIndex; k < r.firstIndex + r.indexCount; ++k) runIdx.push_back(mesh.indices[k] - lo);
      list.AddTriangles(runVerts, runIdx, r.brush);
    }
  }
  if (clipping) list.ClearClipRect();
}

}  // namespace pel
