// UISmoothLayoutGroup: change detection, the re-flow and its smoothing.
#include "ui/ui_smooth_layout_group.h"

#include "platform/content/registry.h"
#include "platform/ui/ui_camera_space_helper.h"

namespace {
// Lays the active direct children out in a centred row and shrinks the row when it exceeds its
// share of the canvas width. Update compares the active subtree with that of the previous frame
// and calls RebuildLayout on a difference. RebuildLayout sets target positions and a target scale
// and restarts the timer, and Update then blends toward them. A missing canvas or rect counts as
// width 0.
float CanvasWidth() {
  const pel::RectTransform* canvas = pel::UICameraSpaceHelper::TransCnvs.get();
  return canvas ? canvas->width() : 0;
}
float WidthOf(pel::Transform* t) {
  const auto* rt = dynamic_cast<pel::RectTransform*>(t);
  return rt ? rt->width() : 0;
}
}  // namespace

void UISmoothLayoutGroup::Awake() { thisRT = dynamic_cast<pel::RectTransform*>(transform()); }

// Uses the scale of the moment: after a rebuild fOverallWidth is new at once, while the scale is
// still gliding to its target.
float UISmoothLayoutGroup::DisplayWidth() const { return fOverallWidth * transform()->localScale().x; }

// Records the whole active subtree, parents before children, and not only the direct children that
// get placed. Switching an object deeper down therefore also causes a rebuild.
void UISmoothLayoutGroup::CollectActive(pel::Transform* t) {
  goCurrentChildren.emplace_back(t);
  for (pel::Transform* c : t->children())
    if (c->gameObject()->activeSelf()) CollectActive(c);
}

void UISmoothLayoutGroup::Update() {
  goCurrentChildren.clear();
  CollectActive(transform());
  if (goCurrentChildren.size() != goPreviousChildren.size()) doRebuild = true;
  // Equal counts can hide a swap or a new order, so the entries are compared one by one.
  for (size_t i = 0; !doRebuild && i < goCurrentChildren.size(); ++i)
    if (goCurrentChildren[i].get() != goPreviousChildren[i].get()) doRebuild = true;
  goPreviousChildren = goCurrentChildren;

  if (doRebuild) {
    RebuildLayout();
    if (CanvasWidth() > 0) doRebuild = false;  // repeated until the canvas has a size
  }
  // Tested before the time is added, so the frame that crosses fSmoothTime still runs and blends
  // with the timer at or past the end.
  if (fSmoothingTimer <= fSmoothTime) {
    fSmoothingTimer += pel::Time::deltaTime;
    const float t = pel::InverseLerp(0, fSmoothTime, fSmoothingTimer);
    for (const SmoothingData& d : smoothingData)
      if (pel::Transform* e = d.transReference.get()) e->SetLocalPosition(pel::Slerp(d.v3Origin, d.v3Target, t));
    const pel::Vector3 scale = pel::Slerp(v3OriginScale, v3TargetScale, t);
    transform()->SetLocalScale(scale);
    for (const auto& other : transScaleChildren)
      if (pel::Transform* o = other.get()) o->SetLocalScale(scale);
  }
}

void UISmoothLayoutGroup::RebuildLayout() {
  const std::vector<pel::Transform*>& children = transform()->children();
  int n = 0;
  float widths = 0;
  for (pel::Transform* c : children)
    if (c->gameObject()->activeInHierarchy()) {
      ++n;
      widths += WidthOf(c);
    }
  const float maxWidth = CanvasWidth() * fRelativeMaxWidth;
  float gap;
  if (n > 1)
    gap = pel::Clamp((maxWidth - widths) / static_cast<float>(n - 1), fMinimumSpacing, fPrefferedSpacing);
  else
    gap = widths <= maxWidth ? fPrefferedSpacing : fMinimumSpacing;
  fOverallWidth = n > 0 ? widths + gap * static_cast<float>(n - 1) : 0;

  smoothingData.clear();
  float offset = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    pel::Transform* c = children[i];
    if (!c->gameObject()->activeInHierarchy()) continue;
    const float w = WidthOf(c);
    SmoothingData d;
    d.transReference = c;
    // Starting from the present position lets a rebuild during a blend carry on without a jump.
    d.v3Origin = c->localPosition();
    // Positions count from the row's centre: two children of 100 with a gap of 20 make 220 and
    // land at -60 and 60.
    d.v3Target = {-fOverallWidth / 2 + offset + w / 2, 0, 0};
    smoothingData.push_back(d);
    offset += w;
    if (i + 1 < children.size()) offset += gap;
  }
  // The row is shrunk but never enlarged: an offset of 400 in a maxWidth of 300 gives 0.75. The
  // lower limit keeps the scale above zero while the canvas has no width, and an empty row gets 1.
  const float s = offset > 0 ? pel::Clamp(maxWidth / offset, 0.01f, 1.0f) : 1.0f;
  v3TargetScale = {s, s, s};
  v3OriginScale = transform()->localScale();
  fSmoothingTimer = 0;
}

PEL_REGISTER_COMPONENT(UISmoothLayoutGroup) {
  PEL_FIELD(fRelativeMaxWidth);
  PEL_FIELD(fPrefferedSpacing);
  PEL_FIELD(fMinimumSpacing);
  PEL_FIELD(fSmoothTime);
  PEL_FIELD(transScaleChildren);
  PEL_METHOD(MarkForRebuild);
  PEL_METHOD(RebuildLayout);
}
