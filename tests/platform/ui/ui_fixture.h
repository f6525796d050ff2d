// Test fixture for the UI: a clean world with a screen-sized canvas and helpers to build rect trees.
#pragma once
#include "platform/render/screen.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace pel::test {

class UIWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    SetScreen({1920, 1080});
  }
  static void SetScreen(Vector2 s) { detail::ScreenBackend::SetSize(int(s.x), int(s.y)); }
  /// A canvas object with a scaler for the given reference resolution.
  Canvas* MakeCanvas(Vector2 reference = {1920, 1080}, float match = 0.5f, int order = 0) {
    auto* go = GameObject::CreateWith<RectTransform>("Canvas");
    auto* sc = go->AddComponent<CanvasScaler>();
    sc->referenceResolution = reference;
    sc->matchWidthOrHeight = match;
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->Refresh();
    return c;
  }
  static RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size, Vector2 pos = {0, 0}) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
};

}  // namespace pel::test
