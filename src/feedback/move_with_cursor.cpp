// Follows the input record's pointer; the click pulse eases back within fAnimationTime.
#include "feedback/move_with_cursor.h"
#include "platform/content/registry.h"

#include "feedback/input_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

void MoveWithCursor::Start() {
  tThisTransform = transform();
  // The pulse is computed from this stored scale and not from the present one, so repeated clicks
  // do not add up.
  v3OriginalScale = tThisTransform->localScale();
}

void MoveWithCursor::Update() {
  if (!tThisTransform) return;
  if (InputManager* m = InputManager::Singleton()) tThisTransform->SetPosition(m->InputDataCurrent().v3PointerScreenPos);
  if (pel::Input::GetMouseButton(pel::MouseButton::Left)) fAnimationTimer = 0;
  const pel::Vector3 s = v3OriginalScale;
  if (fAnimationTimer < 1) {
    fCurrAnimTime = fAnimationTimer / fAnimationTime;
    float t = pel::Clamp01(fCurrAnimTime);
    // At the default settings and an original scale of 1, a timer of 0 gives 1.2, 0.1 s gives t =
    // 0.5 and 1.1, and from 0.2 s on the clamp holds 1.
    tThisTransform->SetLocalScale(s * fScaleOnClick + t * (s - s * fScaleOnClick));
  } else {
    tThisTransform->SetLocalScale(s);
  }
  fAnimationTimer += pel::Time::deltaTime;
}

PEL_REGISTER_COMPONENT(MoveWithCursor) {
  PEL_FIELD(fScaleOnClick);
  PEL_FIELD(fAnimationTime);
  PEL_FIELD(fAnimationTimer);
}
