// Image geometry: plain and nine-sliced quads, clipped to the fill by half-planes.
#include "platform/content/registry.h"
#include "platform/ui/image.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/storage/storage.h"

#include "platform/ui/ui_atlas.h"

namespace pel {
namespace {

// Turns an image's rect, sprite and fill settings into triangles. PopulateMesh sets the brush,
// then sends one quad or nine slices through AddPiece, which cuts each with the half-planes of a
// FillSpec before Emit writes it out as a triangle fan. MakeFill derives that spec from the whole
// rect, so all nine slices share one cut, and RaycastLocal builds the same spec so that hits agree
// with what is drawn. SetSpriteSource turns the content string into the sprite these methods read.
struct Poly {
  Vector2 p[12];
  Vector2 uv[12];
  int n = 0;
};

// Keeps the part of the polygon where dot(n, p - o) >= 0.
void ClipHalf(Poly& poly, Vector2 o, Vector2 nrm) {
  Poly out;
  for (int i = 0; i < poly.n; ++i) {
    int j = (i + 1) % poly.n;
    float di = glm::dot(nrm, poly.p[i] - o), dj = glm::dot(nrm, poly.p[j] - o);
    // Points exactly on the line are kept. A cut adds at most one corner to a convex polygon, so a
    // quad cut twice has at most six, well within the arrays.
    if (di >= 0 && out.n < 12) {
      out.p[out.n] = poly.p[i];
      out.uv[out.n++] = poly.uv[i];
    }
    if ((di >= 0) != (dj >= 0) && out.n < 12) {
      // The signs differ here, so the divisor is not zero. With di = 3 and dj = -1, t is 0.75. The
      // uv takes the same t, so the sprite is cut off rather than squeezed.
      float t = di / (di - dj);
      out.p[out.n] = poly.p[i] + (poly.p[j] - poly.p[i]) * t;
      out.uv[out.n++] = poly.uv[i] + (poly.uv[j] - poly.uv[i]) * t;
    }
  }
  poly = out;
}

struct FillSpec {
  bool active = false;
  bool radial = false;
  Vector2 lineO, lineN;  // linear fill: one half-plane
  Vector2 centre;
  float a0 = 0, a1 = 0;  // radial: counter-clockwise sweep from a0 to a1 (radians)
};

void Emit(UIMesh& mesh, const Poly& poly, const Color& col) {
  // Fewer than three points means the piece was cut away entirely.
  if (poly.n < 3) return;
  uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (int i = 0; i < poly.n; ++i) mesh.AddVertex(poly.p[i], poly.uv[i], col);
  // A fan from the first point is right only for convex polygons, which half-plane cuts of a quad
  // always leave.
  for (int i = 1; i + 1 < poly.n; ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}

void AddPiece(UIMesh& mesh, Rect pos, Rect uv, const Color& col, const FillSpec& fill) {
  // Slices without area add nothing, such as the top row of a sprite whose top border is 0.
  if (pos.width <= 0 || pos.height <= 0) return;
  Poly q;
  q.n = 4;
  q.p[0] = {pos.x, pos.y}, q.p[1] = {pos.x, pos.yMax()}, q.p[2] = {pos.xMax(), pos.yMax()}, q.p[3] = {pos.xMax(), pos.y};
  q.uv[0] = {uv.x, uv.y}, q.uv[1] = {uv.x, uv.yMax()}, q.uv[2] = {uv.xMax(), uv.yMax()}, q.uv[3] = {uv.xMax(), uv.y};
  if (!fill.active) {
    Emit(mesh, q, col);
    return;
  }
  if (!fill.radial) {
    ClipHalf(q, fill.lineO, fill.lineN);
    Emit(mesh, q, col);
    return;
  }
  // Sweeps over 90 degrees are cut into convex wedges, each the meet of two half-planes.
  float sweep = fill.a1 - fill.a0;
  // The small tolerance stops rounding from adding an extra, empty wedge at exact multiples of 90
  // degrees. A sweep of 100 degrees gives ceil(1.11) = 2 wedges of 50 each.
  int parts = std::max(1, static_cast<int>(std::ceil(sweep / (kPi * 0.5f) - 1e-4f)));
  for (int k = 0; k < parts; ++k) {
    float s0 = fill.a0 + sweep * k / parts, s1 = fill.a0 + sweep * (k + 1) / parts;
    // Every wedge is cut from the whole quad again, not from what the previous wedge left.
    Poly w = q;
    Vector2 d0(std::cos(s0), std::sin(s0)), d1(std::cos(s1), std::sin(s1));
    ClipHalf(w, fill.centre, Vector2(-d0.y, d0.x));  // left of the start ray
    ClipHalf(w, fill.centre, Vector2(d1.y, -d1.x));  // right of the end ray
    Emit(mesh, w, col);
  }
}

FillSpec MakeFill(const Image& img, const Rect& r) {
  FillSpec f;
  // An inactive spec means no cut, so full images skip the clipping.
  if (img.type != Image::Type::Filled || img.fillAmount >= 1.0f) return f;
  float a = Clamp01(img.fillAmount);
  f.active = true;
  switch (img.fillMethod) {
    case Image::FillMethod::Horizontal:
      // The normal points to the side that is kept. For x from -100 to 100 and a = 0.25, origin 1
      // keeps x >= 50 and origin 0 keeps x <= -50.
      if (img.fillOrigin == 1) f.lineO = {r.xMax() - r.width * a, 0}, f.lineN = {1, 0};
      else f.lineO = {r.x + r.width * a, 0}, f.lineN = {-1, 0};
      break;
    case Image::FillMethod::Vertical:
      if (img.fillOrigin == 1) f.lineO = {0, r.yMax() - r.height * a}, f.lineN = {0, 1};
      else f.lineO = {0, r.y + r.height * a}, f.lineN = {0, -1};
      break;
    case Image::FillMethod::Radial360: {
      // Start angles for bottom, right, top and left, counter-clockwise from the positive x axis.
      // The clamp below keeps other origin values inside the table.
      static const float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
      float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
      float sweep = a * 2 * kPi;
      f.radial = true;
      f.centre = r.center();
      // a0 to a1 must run counter-clockwise, so a clockwise fill ends at the start angle instead:
      // a quarter from the top covers 0 to pi/2, the upper right.
      if (img.fillClockwise) f.a0 = start - sweep, f.a1 = start;
      else f.a0 = start, f.a1 = start + sweep;
      break;
    }
  }
  return f;
}

}  // namespace

void Image::SetSpriteSource(const std::string& source) {
  // Kept even when loading fails below, so the getter returns what content asked for.
  spriteSource_ = source;
  if (source.empty()) {
    sprite = nullptr;
    return;
  }
  if (source.rfind("rounded:", 0) == 0) {
    int r = 0;
    auto [p, ec] = std::from_chars(source.data() + 8, source.data() + source.size(), r);
    // The number must reach the end of the string: "rounded:12px" is refused because p stops at
    // the "p".
    if (ec != std::errc() || p != source.data() + source.size() || r < 0 || r > 256) {
      Log::Error("[ui] Image sprite \"" + source + "\": expected rounded:RADIUS with a radius of 0 to 256 pixels");
      sprite = nullptr;
      return;
    }
    sprite = Sprite::RoundedRect(r);
    return;
  }
  // Content paths stay inside the content folder.
  if (source.find("..") != std::string::npos || source.front() == '/') {
    Log::Error("[ui] Image sprite \"" + source + "\": expected a path inside the content folder");
    sprite = nullptr;
    return;
  }
  auto loaded = Sprite::LoadPNG((Storage::ContentRoot() / source).string());
  if (!loaded) {
    Log::Error(loaded.error());
    sprite = nullptr;
    return;
  }
  sprite = loaded.value();
}

void Image::PopulateMesh(UIMesh& mesh) {
  Rect r = rectTransform()->rect();
  Color col = drawColor();
  if (type == Type::Filled && fillAmount <= 0) return;
  FillSpec fill = MakeFill(*this, r);
  UiBrush brush;
  if (!sprite || !sprite->texture) {
    // Plain colour from the white block, so it batches with sprites of the same page.
    const AtlasRegion& w = UIAtlas::White();
    brush.texture = UIAtlas::Sprites().Page(w.page);
    mesh.SetBrush(brush);
    // The uv rect has no size, so every corner samples the middle of the white block and no
    // neighbouring region of the page can bleed in.
    Vector2 c = UIAtlas::Sprites().UV(w).center();
    AddPiece(mesh, r, Rect(c.x, c.y, 0, 0), col, fill);
    return;
  }
  const Sprite& s = *sprite;
  brush.texture = s.texture;
  mesh.SetBrush(brush);
  // Sliced images, and Filled ones too, take the nine-slice path when the sprite has a border;
  // everything else is one stretched quad.
  if (type != Type::Sliced || !s.hasBorder()) {
    if (!(type == Type::Filled && s.hasBorder())) {
      AddPiece(mesh, r, s.uv, col, fill);
      return;
    }
  }
  // Nine slices; borders shrink together when the rect is smaller than they are.
  float ppu = s.pixelsPerUnit * std::max(pixelsPerUnitMultiplier, 1e-3f);
  Vector4 b = s.border / ppu;
  float sx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1.0f;
  float sy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1.0f;
  // One factor for both axes keeps the corners in proportion. Borders of 30 + 30 in a width of 40
  // give 2/3, which leaves the middle column no width.
  float sc = std::min(sx, sy);
  b *= sc;
  float xs[4] = {r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
  float ys[4] = {r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
  // The uv cuts use the border in sprite pixels, untouched by the shrinking above, so smaller
  // corners still show their whole artwork.
  Vector2 texel(s.uv.width / s.pixelSize.x, s.uv.height / s.pixelSize.y);
  float us[4] = {s.uv.x, s.uv.x + s.border.x * texel.x, s.uv.xMax() - s.border.z * texel.x, s.uv.xMax()};
  float vs[4] = {s.uv.y, s.uv.y + s.border.y * texel.y, s.uv.yMax() - s.border.w * texel.y, s.uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      AddPiece(mesh, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]),
               col, fill);
}

bool Image::RaycastLocal(Vector2 local) const {
  Rect r = rectTransform()->rect();
  if (!r.Contains(local)) return false;
  if (type != Type::Filled || fillAmount >= 1.0f) return true;
  if (fillAmount <= 0) return false;
  FillSpec f = MakeFill(*this, r);
  if (!f.radial) return glm::dot(f.lineN, local - f.lineO) >= 0;
  Vector2 d = local - f.centre;
  // The centre has no direction to compare, so it counts as filled.
  if (d == Vector2(0)) return true;
  // atan2 gives -pi to pi, but a0 may lie lower, so the angle is moved into the turn starting at
  // a0. A clockwise 0.75 fill from the bottom has a0 = -2 pi and a1 = -pi/2; a point straight up
  // goes from pi/2 to -1.5 pi and hits.
  float ang = std::atan2(d.y, d.x);
  while (ang < f.a0) ang += 2 * kPi;
  while (ang > f.a0 + 2 * kPi) ang -= 2 * kPi;
  return ang <= f.a1;
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::Image::Type) {
  PEL_VALUE(Simple);
  PEL_VALUE(Sliced);
  PEL_VALUE(Filled);
}
PEL_REGISTER_ENUM(pel::Image::FillMethod) {
  PEL_VALUE(Horizontal);
  PEL_VALUE(Vertical);
  PEL_VALUE(Radial360);
}
PEL_REGISTER_COMPONENT(pel::Image) {
  PEL_BASE(pel::Graphic);
  // Set through the setter, because storing the string alone would leave the sprite unloaded.
  PEL_PROPERTY("sprite", spriteSource, SetSpriteSource);
  PEL_FIELD(type);
  // In a scene's component list "type" names the component, so content sets it as imageType.
  PEL_FIELD_AS(type, "imageType");
  PEL_FIELD(fillMethod);
  PEL_FIELD(fillOrigin);
  PEL_FIELD(fillAmount);
  PEL_FIELD(fillClockwise);
  PEL_FIELD(pixelsPerUnitMultiplier);
}
