// Canvas: screen fitting, coordinate conversions and the draw-order walk of its graphics.
#include "platform/content/registry.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_renderer.h"

namespace pel {
namespace {
// Keeps each enabled canvas fitted to the screen or its camera, converts points between screen,
// world and canvas, and lists graphics in draw order. OnEnable and OnDisable maintain the shared
// live list that All sorts. Refresh sets the root's size, pose and scale, which the conversions
// then rely on through the transform. Without an active camera, world units are screen pixels.
struct CanvasStatics {
  std::vector<Canvas*> live;
  uint64_t enableCounter = 0;
};
CanvasStatics& S() {
  static CanvasStatics s;
  return s;
}
}  // namespace

PEL_RESET_HOOK(canvas) {
  S().live.clear();
  S().enableCounter = 0;
}

// At least one pixel each way, so a size of zero never reaches the scaling.
Vector2 Canvas::ScreenSize() { return {float(std::max(Screen::width(), 1)), float(std::max(Screen::height(), 1))}; }

Camera* Canvas::activeCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* c = worldCamera.get();
  // A disabled camera counts as none, so the canvas falls back to overlay placement until it is
  // enabled again.
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
  UIRenderer::Hook();
  // Taken anew on each enable, so among equal sortingOrder a canvas switched off and on moves to
  // the top.
  enableOrder_ = ++S().enableCounter;
  S().live.push_back(this);
  Refresh();
}
void Canvas::OnDisable() { std::erase(S().live, this); }

std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> out = S().live;
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  // A canvas on a plain Transform has no rectangle to fit and is left as it is.
  if (!rt) return;
  Vector2 screen = ScreenSize();
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  float f = scaler ? scaler->ScaleFactorFor(screen) : std::max(CanvasScaler::uiScale, 0.01f);
  scaleFactor_ = f;
  // A 1920x1080 screen at f = 2 gives a canvas of 960x540 units.
  Vector2 size = screen / f;
  // Each setter runs only when its value differs, so the refresh in every LateUpdate leaves an
  // unchanged canvas alone.
  if (rt->anchorMin() != Vector2(0.5f) || rt->anchorMax() != Vector2(0.5f)) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (rt->pivot() != Vector2(0.5f)) rt->SetPivot({0.5f, 0.5f});
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  // Overlay: world units are screen pixels, the canvas centre at the screen centre.
  Vector3 pos(screen.x * 0.5f, screen.y * 0.5f, 0);
  Quaternion rot = IdentityRotation();
  float unit = f;
  if (Camera* cam = activeCamera()) {
    // The plane at planeDistance that the camera sees whole, one canvas unit = f pixels.
    Transform* ct = cam->transform();
    // World height of the view at the plane: orthographicSize 5 gives 10; a 60 degree field of
    // view at distance 100 gives about 115.5.
    float viewHeight = cam->orthographic ? 2 * cam->orthographicSize
                                         : 2 * planeDistance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
    rot = ct->rotation();
    Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
    pos = centre;
    // World units per pixel times pixels per canvas unit. With height 10, 1080 pixels and f = 2
    // this is about 0.0185, and 540 canvas units span the 10 again.
    unit = viewHeight / std::max(float(cam->pixelHeight()), 1.0f) * f;
  }
  if (rt->position() != pos || rt->rotation() != rot) rt->SetPositionAndRotation(pos, rot);
  Vector3 scale(unit, unit, unit);
  if (rt->localScale() != scale) rt->SetLocalScale(scale);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
  // In overlay at 1920x1080 and f = 2, pixel (1920, 1080) is (960, 540) from the centre and
  // becomes (480, 270).
  Vector3 l = transform()->InverseTransformPoint(ScreenToWorldOnPlane(screen));
  return {l.x, l.y};
}
Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
  Vector3 s = WorldToScreen(transform()->TransformPoint({canvas.x, canvas.y, 0}));
  return {s.x, s.y};
}
Vector3 Canvas::ScreenToWorldOnPlane(Vector2 screen) const {
  if (Camera* cam = activeCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, planeDistance});
  return {screen.x, screen.y, 0};
}
Vector3 Canvas::WorldToScreen(const Vector3& world) const {
  if (Camera* cam = activeCamera()) return cam->WorldToScreenPoint(world);
  return world;
}
Vector3 Canvas::ScreenToWorld(const Vector3& screen) const {
  if (Camera* cam = activeCamera()) return cam->ScreenToWorldPoint(screen);
  return {screen.x, screen.y, 0};  // overlay has no depth: every point lies on the canvas
}

// The returned list is a member, refilled by the next call, so don't hold on to it.
const std::vector<Graphic*>& Canvas::graphicsInOrder() {
  graphics_.clear();
  if (gameObject() && gameObject()->activeInHierarchy()) Collect(transform(), nullptr);
  return graphics_;
}

void Canvas::Collect(Transform* t, const Rect* clip) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
      // The clip comes from ancestors: a mask does not clip graphics on its own object, only those
      // below it.
      g->clipped_ = clip != nullptr;
      if (clip) g->clipRect_ = *clip;
      graphics_.push_back(g);
    }
  Rect own;
  const Rect* childClip = clip;
  auto* mask = go->GetComponent<RectMask>();
  auto* rt = dynamic_cast<RectTransform*>(t);
  if (mask && mask->isActiveAndEnabled() && rt) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 mn(1e30f), mx(-1e30f);
    // Takes the box around the corners in canvas space, so a 100x100 mask turned by 45 degrees
    // clips to about 141x141.
    for (auto& w : corners) {
      Vector3 l = transform()->InverseTransformPoint(w);
      mn = glm::min(mn, Vector2(l));
      mx = glm::max(mx, Vector2(l));
    }
    own = Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
    // Nested masks can only narrow the area.
    if (clip) own = own.Intersect(*clip);
    // Points into this call's stack frame, which outlives the recursion below; graphics copy the
    // rectangle.
    childClip = &own;
  }
  for (Transform* ch : t->children()) Collect(ch, childClip);
}

}  // namespace pel

PEL_REGISTER_ENUM(pel::Canvas::RenderMode) {
  PEL_VALUE(ScreenSpaceOverlay);
  PEL_VALUE(ScreenSpaceCamera);
}
PEL_REGISTER_COMPONENT(pel::Canvas) {
  PEL_FIELD(renderMode);
  PEL_FIELD(worldCamera);
  PEL_FIELD(planeDistance);
  PEL_FIELD(sortingOrder);
}
// Registered without fields: Collect uses only its enabled state and its object's rectangle.
PEL_REGISTER_COMPONENT(pel::RectMask) {}
