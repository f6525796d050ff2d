// The settings controls' own rules: the cyclic selector, the anti-aliasing options, the resolution
// list and its fallback, and the page measures.
#include <gtest/gtest.h>

#include "persistence/settings_manager.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/world.h"
#include "ui/sxui_anti_aliasing.h"
#include "ui/sxui_video_resolution.h"
#include "ui/ui_combined_element.h"
#include "ui/ui_element_override_size.h"
#include "ui/ui_page_fitter.h"
#include "ui/ui_page_size_calculator.h"
#include "ui/ui_selector.h"

namespace pel::test {
namespace {

using Res = Resolution;

// CreateWith makes the RectTransform the object's own transform, so the cast result is used
// without a null check. An object made by other means would need one.
GameObject* UiObject(const char* name, Vector2 size, Transform* parent = nullptr) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  dynamic_cast<RectTransform*>(go->transform())->SetSize(size);
  return go;
}

class SettingsControls : public World {};

TEST_F(SettingsControls, TheSelectorWrapsBothWaysAndOnlyTheArrowsRaiseItsHook) {
  GameObject* go = UiObject("Selector", {300, 100});
  auto* label = go->AddComponent<Text>();
  auto* s = go->AddComponent<UISelector>();
  // Filled before the first Step, so the selector starts with its three options in place.
  s->options = {"a", "b", "c"};
  int raised = 0;
  s->eventOnSelectionChange.Add([&] { ++raised; });
  Step();
  s->SetIndex(2);
  EXPECT_EQ(label->text, "c");
  EXPECT_EQ(raised, 0);
  // From index 2, the last of three, up wraps to 0; down from 0 wraps back to 2. These two calls
  // account for the two raises counted below, while SetIndex before them left the count at 0.
  s->IndexUp();
  EXPECT_EQ(s->Index(), 0);
  EXPECT_EQ(label->text, "a");
  s->IndexDown();
  EXPECT_EQ(s->Index(), 2);
  EXPECT_EQ(label->text, "c");
  EXPECT_EQ(raised, 2);
  s->SetIndex(-1);
  EXPECT_EQ(label->text, "c") << "an index below 0 shows the last option";
  // With no options there is no label to look up, so even index 0 must give the dash.
  s->options.clear();
  s->SetIndex(0);
  EXPECT_EQ(label->text, "–");
}

TEST_F(SettingsControls, AntiAliasingShowsOnlyTheThreeCountsAndStoresTheChosenOne) {
  GameObject* store = GameObject::Create("Store");
  SettingsManager* settings = store->AddComponent<SettingsManager>();
  Step();
  // Each pair is a stored count and the label it must give. 3, 16 and -4 are not offered counts,
  // so they read as "No AA", just like 0.
  for (auto [stored, shown] : std::initializer_list<std::pair<int, const char*>>{
           {0, "No AA"}, {2, "2xAA"}, {3, "No AA"}, {4, "4xAA"}, {8, "8xAA"}, {16, "No AA"}, {-4, "No AA"}}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(SXUIAntiAliasing::OptionOf(stored), shown);
    settings->currentData.videoData.antiAliasing = stored;
    GameObject* go = UiObject("AA", {300, 100});
    // The object stays inactive while its parts are added, so label, selector and control come
    // alive together and find the stored count already in the record.
    go->SetActive(false);
    auto* label = go->AddComponent<Text>();
    go->AddComponent<UISelector>();
    go->AddComponent<SXUIAntiAliasing>();
    go->SetActive(true);
    Step();
    EXPECT_EQ(label->text, shown);
    // The stored 3 only looks like "No AA". Stepping away and back makes that label a real choice,
    // and the record must then hold 0 instead of the odd 3.
    if (stored == 3) {
      go->GetComponent<UISelector>()->IndexUp();
      go->GetComponent<UISelector>()->IndexDown();  // back on "No AA", chosen
      EXPECT_EQ(settings->currentData.videoData.antiAliasing, 0);
    }
    // Removed before the next count, so two controls never work on the same record at once.
    DestroyImmediate(go);
  }
}

TEST_F(SettingsControls, TheResolutionListKeepsUsableModesAndTheFallbackPrefersTheDisplaysOwn) {
  struct Row {
    const char* what;
    std::vector<Res> modes;
    Res current;
    std::pair<int, int> screen;
    size_t listed;
    Res best;
  };
  // In the second row each dropped mode misses one limit: 800 x 599 by a line, 799 x 600 by a
  // column, 1024 x 768 at 0 by its rate. In the third, 2560 x 1440 is not listed, so the 1280 x
  // 720 screen size at the current rate of 75 wins over the larger 1920 x 1080.
  const Row rows[] = {
      {"the current mode is listed", {{800, 600, 60}, {1920, 1080, 60}, {1920, 1080, 144}}, {1920, 1080, 60}, {1280, 720}, 3,
       {1920, 1080, 60}},
      {"small, unknown rate and too low ones are dropped",
       {{640, 480, 60}, {800, 599, 60}, {799, 600, 60}, {1024, 768, 0}, {1024, 768, 60}}, {640, 480, 60}, {1024, 768}, 1,
       {1024, 768, 60}},
      {"the screen's size at the current rate", {{1280, 720, 75}, {1920, 1080, 60}}, {2560, 1440, 75}, {1280, 720}, 2,
       {1280, 720, 75}},
      {"else the largest, ties to the later", {{1600, 900, 120}, {1920, 1080, 100}, {1280, 720, 60}}, {3840, 2160, 60},
       {1000, 700}, 3, {1920, 1080, 100}},
      {"only 640 x 480: nothing listed, 1920 x 1080 at 60", {{640, 480, 60}, {640, 480, 75}}, {640, 480, 60}, {640, 480}, 0,
       {1920, 1080, 60}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Display and screen size are set first, because the list is static and is rebuilt from them
    // on request. Without the update the checks would see the modes of the row before.
    detail::ScreenBackend::SetDisplay(r.modes, r.current);
    InputInjector::SetScreenSize(r.screen.first, r.screen.second);
    SXUIVideoResolution::UpdatePossibleResolutions();
    EXPECT_EQ(SXUIVideoResolution::possibleResolutions.size(), r.listed);
    EXPECT_EQ(SXUIVideoResolution::ResolutionGetBestDefault(), r.best);
  }
  // The widget's options in list order; the stored mode chosen.
  detail::ScreenBackend::SetDisplay({{1024, 768, 60}, {1920, 1080, 60}, {1920, 1080, 120}}, {1920, 1080, 60});
  GameObject* store = GameObject::Create("Store");
  SettingsManager* settings = store->AddComponent<SettingsManager>();
  // The initialiser takes the height first, then the width and the rate: this is 1920 x 1080 at
  // 120, the third mode of the display set above.
  settings->currentData.videoData.resolution = SettingsManager::SettingsData::VideoData::SerializableResolution{1080, 1920, 120};
  GameObject* go = UiObject("Resolution", {300, 100});
  go->SetActive(false);
  go->AddComponent<Text>();
  auto* sel = go->AddComponent<UISelector>();
  go->AddComponent<SXUIVideoResolution>();
  go->SetActive(true);
  Step();
  EXPECT_EQ(sel->options, (std::vector<std::string>{"1024x768 @60hz", "1920x1080 @60hz", "1920x1080 @120hz"}));
  EXPECT_EQ(sel->Index(), 2);
  // Up from the last option wraps to the first, 1024 x 768. The control's own currentResolution
  // follows at once, the record does not.
  sel->IndexUp();
  EXPECT_EQ(go->GetComponent<SXUIVideoResolution>()->currentResolution, (Res{1024, 768, 60}));
  EXPECT_EQ(settings->currentData.videoData.resolution->width, 1920) << "a choice waits for apply";
}

TEST_F(SettingsControls, PagesMeasureTheirWidestRow) {
  GameObject* page = UiObject("Page", {1000, 600});
  GameObject* row1 = UiObject("Row 1", {10, 80}, page->transform());
  GameObject* a = UiObject("A", {300, 50}, row1->transform());
  GameObject* b = UiObject("B", {200, 70}, row1->transform());
  // The override replaces B's real 200 x 70 when a row is measured, so B counts as 450 wide and 40
  // high.
  b->AddComponent<UIElementOverrideSize>()->size = {450, 40};
  auto* c1 = row1->AddComponent<UICombinedElement>();
  c1->elements = {dynamic_cast<RectTransform*>(a->transform()), dynamic_cast<RectTransform*>(b->transform())};
  c1->extraSpaceX = 20;
  c1->extraSpaceY = 5;
  GameObject* row2 = UiObject("Row 2", {10, 80}, page->transform());
  auto* c2 = row2->AddComponent<UICombinedElement>();
  // A is also an element of row 1; a combined element measures what it is given, whoever the
  // parent is. A's 300 stays below minimalX, so 500 is the result.
  c2->elements = {dynamic_cast<RectTransform*>(a->transform())};
  c2->minimalX = 500;
  auto* calc = page->AddComponent<UIPageSizeCalculator>();
  calc->elements = {c1, c2};
  EXPECT_EQ(c1->GetSizeDelta(), Vector2(770, 80)) << "x: 300 + 450 (override) + 20; own height";
  EXPECT_EQ(c2->GetSizeDelta(), Vector2(500, 80)) << "at least minimalX";
  // The axis picks which side is summed; the other keeps the row's own size of 10 or 80. X was in
  // force for the checks above without being set.
  c1->axis = UICombinedElement::Axis::Y;
  EXPECT_EQ(c1->GetSizeDelta(), Vector2(10, 95)) << "y: 50 + 40 + 5; own width";
  c1->axis = UICombinedElement::Axis::XY;
  EXPECT_EQ(c1->GetSizeDelta(), Vector2(770, 95));
  c1->axis = UICombinedElement::Axis::X;
  // The wider of the two rows counts: 770 against 500. A page minimum of 900 then beats both, and
  // is taken back so that the fitter below gets 770.
  EXPECT_FLOAT_EQ(calc->GetWidth(), 770);
  calc->minimalX = 900;
  EXPECT_FLOAT_EQ(calc->GetWidth(), 900);
  calc->minimalX = 0;
  GameObject* bg = UiObject("Background", {100, 333});
  auto* fitter = bg->AddComponent<UIPageFitter>();
  fitter->page = calc;
  // The fitter works while the engine steps. It takes its width from the page's measure and leaves
  // the authored height of 333 alone.
  Step(2);
  EXPECT_EQ(dynamic_cast<RectTransform*>(bg->transform())->size(), Vector2(770, 333));
}

}  // namespace
}  // namespace pel::test
