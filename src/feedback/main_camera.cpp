// The main camera's static.
#include "feedback/main_camera.h"
#include "platform/content/registry.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

pel::Ref<pel::Camera> MainCamera::cam;

struct MainCameraStatics {
  static void Reset() { MainCamera::cam = nullptr; }
};

PEL_RESET_HOOK(main_camera) { MainCameraStatics::Reset(); }

// Each MainCamera that wakes replaces the stored camera, so the last one to wake is the one
// pointer rays go through.
void MainCamera::Awake() { cam = GetComponent<pel::Camera>(); }

PEL_REGISTER_COMPONENT(MainCamera) {}
