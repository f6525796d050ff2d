// UIPageFitter: width from the page every frame, height as at start.
#include "ui/ui_page_fitter.h"

#include "platform/content/registry.h"

void UIPageFitter::Start() {
  if (!rTransform) rTransform = dynamic_cast<pel::RectTransform*>(transform());
  if (const pel::RectTransform* rt = rTransform.get()) size = rt->size();
}

void UIPageFitter::Update() {
  pel::RectTransform* rt = rTransform.get();
  const UIPageSizeCalculator* p = page.get();
  if (!rt || !p) return;
  rt->SetSize({p->GetWidth(), size.y});
}

PEL_REGISTER_COMPONENT(UIPageFitter) {
  PEL_FIELD(page);
  PEL_FIELD(rTransform);
}
