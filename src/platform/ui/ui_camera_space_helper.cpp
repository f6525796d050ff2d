// UICameraSpaceHelper: statics of the canvas it sits on; conversions through the canvas camera (or overlay pixels).
#include "platform/content/registry.h"
#include "platform/ui/ui_camera_space_helper.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pel {

// Shares one canvas and its camera through statics, refreshed on awake, on enable and in every
// late update, and cleared on reset. With several helpers, the last to publish wins. The
// conversions use the camera if there is one, else the canvas, else return the point unchanged.
PEL_RESET_HOOK(ui_camera_space_helper) {
  UICameraSpaceHelper::Cnvs = nullptr;
  UICameraSpaceHelper::TransCnvs = nullptr;
  UICameraSpaceHelper::PlaneDistance = 0;
  UICameraSpaceHelper::Cam = nullptr;
}

void UICameraSpaceHelper::Publish() {
  Canvas* c = gameObject()->GetComponent<Canvas>();
  // Without a canvas on this object the statics keep what was published before.
  if (!c) return;
  c->Refresh();
  Cnvs = Ref<Canvas>(c);
  TransCnvs = Ref<RectTransform>(c->rectTransform());
  PlaneDistance = c->planeDistance;
  Cam = Ref<Camera>(c->activeCamera());
}

Vector3 UICameraSpaceHelper::CanvasPointToScreenPoint(const Vector3& p) {
  if (Cam) return Cam->WorldToScreenPoint(p);
  return Cnvs ? Cnvs->WorldToScreen(p) : p;
}

Vector3 UICameraSpaceHelper::ScreenPointToCanvasPoint(const Vector3& p) {
  // The incoming z is dropped: the published plane distance becomes the depth.
  return ScreenPointToCanvasPointUnscaledZ({p.x, p.y, PlaneDistance});
}

Vector3 UICameraSpaceHelper::ScreenPointToCanvasPointUnscaledZ(const Vector3& p) {
  if (Cam) return Cam->ScreenToWorldPoint(p);
  if (Cnvs) return Cnvs->ScreenToWorld(p);
  return p;
}

}  // namespace pel

PEL_REGISTER_COMPONENT(pel::UICameraSpaceHelper) {}
