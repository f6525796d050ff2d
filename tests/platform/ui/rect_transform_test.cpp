// Rect transform layout: anchors, pivots, nesting and canvas scaling, checked by world corners in screen pixels.
#include <vector>

#include "platform/ui/ui_camera_space_helper.h"
#include "platform/ui/ui_fixture.h"

namespace pel {
namespace {

// Builds small trees of rects under a canvas and compares the resulting corners, sizes and
// positions with numbers worked out by hand. The table cases turn each RectSpec into a rect nested
// in the one before and check only the last, so an error anywhere up the chain shows in its
// corners. The other tests change a parent, a size, the screen or the UI scale after the layout
// exists and check what follows and what stays. Tests that change the screen or UI scale of an
// existing canvas call Refresh() before reading the new layout. The camera test projects canvas
// points to the screen and back.
struct RectSpec {
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// The match value picks the scale: 0 follows the width ratio of screen to reference, 1 the height
// ratio. The chain needs at least one entry, since the test reads the corners of the last rect
// built.
struct LayoutCase {
  const char* name;
  Vector2 screen, reference;
  float match;
  std::vector<RectSpec> chain;  // from the canvas downwards
  Vector2 bottomLeft, topRight;  // world corners of the last rect (screen pixels on an overlay canvas)
};

// On a 1920x1080 canvas at scale 1 this parent covers 760 to 1160 across and 440 to 640 up, which
// is the base for most expected corners below.
const RectSpec kCentre400x200{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};

// Size is the anchor span plus sizeDelta, and the pivot point sits at the anchor reference plus
// anchoredPosition. In the first case the centre is 960 + 10 = 970 and the width 100, giving 920
// to 1020. Matched by height, the portrait phone scales by 2340 / 1920 = 1.21875, so 200 units
// become 243.75 pixels around x = 540.
const LayoutCase kCases[] = {
    {"pinned centre, offset", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}}}, {920, 535}, {1020, 585}},
    {"stretch both with inset", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}}, {770, 450}, {1150, 630}},
    {"bottom-left anchor and pivot", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}}}, {765, 445}, {815, 495}},
    {"top-right anchor and pivot, inward offset", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}}}, {1100, 580}, {1150, 630}},
    {"horizontal stretch hanging from its top", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}}}, {760, 600}, {1160, 630}},
    {"stretch with pivot off-centre keeps the anchored size", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {-100, 40}}}, {760, 440}, {1060, 480}},
    {"nested stretch inside stretch", {1920, 1080}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}},
     {960, 460}, {1140, 620}},
    {"nested pinned in a corner-pinned parent", {1920, 1080}, {1920, 1080}, 0.5f,
     {{{0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 100}}, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}}}, {290, 960}, {320, 990}},
    {"4K screen doubles a 1080p layout", {3840, 2160}, {1920, 1080}, 0.5f,
     {kCentre400x200, {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}}}, {1530, 890}, {1630, 990}},
    {"phone portrait matched by height", {1080, 2340}, {1080, 1920}, 1.0f,
     {{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 100}}}, {418.125f, 48.75f}, {661.875f, 170.625f}},
    {"phone portrait matched by width keeps the full width", {1080, 2340}, {1080, 1920}, 0.0f,
     {{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}}}, {0, 0}, {1080, 100}},
};

class RectTransformLayout : public test::UIWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayout, WorldCornersMatch) {
  const LayoutCase& c = GetParam();
  // Set before the canvas is made, because this test never calls Refresh() and the scale has to
  // come from this screen size.
  SetScreen(c.screen);
  Canvas* canvas = MakeCanvas(c.reference, c.match);
  Transform* parent = canvas->transform();
  RectTransform* rt = nullptr;
  for (const RectSpec& s : c.chain) {
    rt = MakeRect("r", parent, {0, 0});
    rt->SetAnchors(s.anchorMin, s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetSizeDelta(s.sizeDelta);
    // Set last, so the position holds as specified whatever the anchor, pivot and size setters did
    // to it before.
    rt->SetAnchoredPosition(s.anchoredPosition);
    parent = rt;
  }
  // Corners run from bottom-left through top-left to top-right, so 0 and 2 span the rect and 1 has
  // to share an edge with each.
  Vector3 w[4];
  rt->GetWorldCorners(w);
  EXPECT_NEAR(w[0].x, c.bottomLeft.x, 1e-2) << c.name;
  EXPECT_NEAR(w[0].y, c.bottomLeft.y, 1e-2) << c.name;
  EXPECT_NEAR(w[2].x, c.topRight.x, 1e-2) << c.name;
  EXPECT_NEAR(w[2].y, c.topRight.y, 1e-2) << c.name;
  EXPECT_NEAR(w[1].x, c.bottomLeft.x, 1e-2) << "top-left shares the left edge";
  EXPECT_NEAR(w[1].y, c.topRight.y, 1e-2) << "top-left shares the top edge";
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout, ::testing::ValuesIn(kCases));

using RectTransformTest = test::UIWorld;

TEST_F(RectTransformTest, ParentResizeRelaysOutStretchedChildrenAndKeepsAnchoredPositions) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {400, 200});
  // The zero width is a sizeDelta once the anchors stretch: the bar is then exactly as wide as the
  // panel.
  RectTransform* bar = MakeRect("bar", panel, {0, 20});
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetAnchoredPosition({0, 8});
  RectTransform* corner = MakeRect("corner", panel, {10, 10});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-5, -5});
  RectTransform* inner = MakeRect("inner", bar, {0, 0});
  // Covers the left half of the bar, so its width depends on the panel only through the bar.
  inner->SetAnchors({0, 0}, {0.5f, 1});
  uint64_t v = inner->rectVersion();

  // With a centre pivot the panel's local edges move to 300 and -150, which puts the bar at -142
  // and the corner at 295. The inner rect gets half of 600.
  panel->SetSizeDelta({600, 300});
  EXPECT_FLOAT_EQ(bar->width(), 600);
  EXPECT_EQ(bar->anchoredPosition(), Vector2(0, 8));
  EXPECT_NEAR(bar->localPosition().y, -150 + 8, 1e-4) << "still 8 above the new bottom edge";
  EXPECT_NEAR(corner->localPosition().x, 300 - 5, 1e-4) << "pinned to the new right edge";
  EXPECT_FLOAT_EQ(inner->width(), 300) << "grandchildren follow";
  EXPECT_GT(inner->rectVersion(), v);

  // The panel's local rect now runs from 0 to 600 instead of -300 to 300, so the same -5 offset
  // lands at 595.
  panel->SetPivot({0, 0});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-5, -5));
  EXPECT_NEAR(corner->localPosition().x, 600 - 5, 1e-4) << "a pivot change moves the parent's rect, not the anchors' meaning";
}

TEST_F(RectTransformTest, SizeSettersKeepStretchAnchors) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {400, 200});
  RectTransform* fill = MakeRect("fill", panel, {0, 0});
  fill->SetAnchors({0, 0}, {1, 1});
  // The setter has to reach the size through sizeDelta, as the anchors already span 400: 100 - 400
  // = -300.
  fill->SetWidth(100);
  EXPECT_FLOAT_EQ(fill->width(), 100);
  EXPECT_FLOAT_EQ(fill->sizeDelta().x, -300);
  EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));
  fill->SetHeight(50);
  EXPECT_FLOAT_EQ(fill->rect().height, 50);
  // Offsets are distances from the anchored corners and replace the sizes set above: 400 - 20 =
  // 380 and 200 - 20 = 180, centred again because the insets are equal.
  fill->SetOffsetMin({10, 10});
  fill->SetOffsetMax({-10, -10});
  EXPECT_FLOAT_EQ(fill->width(), 380);
  EXPECT_FLOAT_EQ(fill->height(), 180);
  EXPECT_NEAR(fill->localPosition().x, 0, 1e-4);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceAndReadsAnchorsAgainstTheNewParent) {
  Canvas* canvas = MakeCanvas();
  RectTransform* a = MakeRect("a", canvas->transform(), {400, 200}, {-300, 0});
  RectTransform* b = MakeRect("b", canvas->transform(), {200, 100}, {300, 0});
  RectTransform* item = MakeRect("item", a, {20, 20}, {10, 0});
  Vector3 before = item->position();
  // With true the world place wins and the anchored position is worked out anew: the item is at
  // -290 from the canvas centre and b at 300, so it becomes -590.
  item->SetParent(b, true);
  EXPECT_NEAR(item->position().x, before.x, 1e-3);
  EXPECT_NEAR(item->anchoredPosition().x, before.x - b->position().x, 1e-3);
  b->SetSizeDelta({300, 100});
  EXPECT_NEAR(item->position().x, before.x, 1e-3) << "centre anchors: resizing the new parent does not move it";

  // Keeping local values keeps the layout: the same offset from the new parent's anchors.
  RectTransform* pinned = MakeRect("pinned", a, {20, 20});
  pinned->SetAnchors({1, 1}, {1, 1});
  pinned->SetAnchoredPosition({-15, -15});
  // With false the local layout wins and the world place changes. The new parent is 300 wide by
  // now, so its right edge is 150 from its centre and the rect ends up at 135.
  pinned->SetParent(b, false);
  EXPECT_EQ(pinned->anchoredPosition(), Vector2(-15, -15));
  EXPECT_NEAR(pinned->position().x, b->position().x + 150 - 15, 1e-3) << "at the new parent's top-right corner";
}

TEST_F(RectTransformTest, CanvasFollowsScreenAndUiScale) {
  Canvas* canvas = MakeCanvas({1920, 1080}, 0.5f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
  // Both ratios, 1280 / 1920 and 720 / 1080, are 2/3, so the match value makes no difference here.
  SetScreen({1280, 720});
  canvas->Refresh();
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5);
  EXPECT_NEAR(canvas->rectTransform()->width(), 1920, 1e-2) << "same proportions on a smaller screen";
  // The UI scale multiplies the screen's scale, 2/3 * 1.5 = 1, so the canvas shrinks to 1280x720
  // units.
  CanvasScaler::uiScale = 1.5f;
  canvas->Refresh();
  EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5);
  EXPECT_NEAR(canvas->rectTransform()->height(), 720, 1e-2);
  EXPECT_NEAR(canvas->ScreenToCanvas({640, 360}).x, 0, 1e-3) << "the canvas origin is the screen centre";
  EXPECT_NEAR(canvas->CanvasToScreen({100, -50}).x, 740, 1e-3);
}

TEST_F(RectTransformTest, TheCanvasKeepsItsMinimalSizeWhateverTheUiScaleOrTheScreen) {
  Canvas* canvas = MakeCanvas({1920, 1080}, 1.0f);
  // The canvas size is the screen divided by the scale, so a minimal size acts as an upper limit
  // on the scale.
  canvas->gameObject()->GetComponent<CanvasScaler>()->minimalCanvasSize = {1600, 940};
  struct Row {
    Vector2 screen;
    float uiScale;
    Vector2 canvasSize;
  };
  // The scale is the smallest of height / 1080 * uiScale, width / 1600 and height / 940. For
  // 1280x720 at 1.5 these are 1, 0.8 and 0.766, so the height decides and the width becomes 1280 /
  // 0.766 = 1671. For 800x480 they are 0.667, 0.5 and 0.511, so the width decides and the height
  // becomes 960.
  const Row rows[] = {{{1280, 720}, 0.75f, {2560, 1440}},        // smaller: never held
                      {{1280, 720}, 1.1f, {1745.45f, 981.82f}},  // fits: as chosen
                      {{1280, 720}, 1.5f, {1671.11f, 940}},      // held at the minimal height
                      {{800, 480}, 1.5f, {1600, 960}},           // held at the minimal width
                      {{1024, 768}, 1.0f, {1600, 1200}},         // 4:3: shrunk to the minimal width
                      {{1024, 768}, 0.75f, {1920, 1440}}};        // smaller still: as chosen
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.screen.x) + " at " + std::to_string(r.uiScale));
    // Both inputs are set before the one Refresh(), since every row reuses the same canvas.
    CanvasScaler::uiScale = r.uiScale;
    SetScreen(r.screen);
    canvas->Refresh();
    EXPECT_NEAR(canvas->rectTransform()->width(), r.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas->rectTransform()->height(), r.canvasSize.y, 0.05f);
  }
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using CanvasCameraTest = test::UIWorld;

TEST_F(CanvasCameraTest, CameraCanvasFillsTheViewAndTheHelperConvertsBothWays) {
  SetScreen({1280, 720});
  GameObject* camGo = GameObject::Create("UICamera");
  // With the camera moved and turned, world axes no longer line up with the screen, so a
  // conversion that ignored the pose would miss the expected pixels.
  camGo->transform()->SetPosition({5, 50, -3});
  camGo->transform()->SetRotation(Euler(10, 30, 0));
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 50;
  Canvas* canvas = MakeCanvas({1920, 1080}, 0.5f);
  canvas->worldCamera = cam;
  canvas->planeDistance = 20;
  // The helper exposes the camera, canvas rect and plane distance as statics, which the
  // conversions below are called through without naming a canvas.
  canvas->gameObject()->AddComponent<UICameraSpaceHelper>();
  canvas->Refresh();
  EXPECT_EQ(UICameraSpaceHelper::Cam.get(), cam);
  EXPECT_EQ(UICameraSpaceHelper::TransCnvs.get(), canvas->rectTransform());
  EXPECT_FLOAT_EQ(UICameraSpaceHelper::PlaneDistance, 20);
  EXPECT_NEAR(UICameraSpaceHelper::TransCnvs->width(), 1920, 1e-2) << "same proportions as authored";

  // The canvas corners land on the screen corners, at the plane distance.
  Vector3 w[4];
  canvas->rectTransform()->GetWorldCorners(w);
  Vector3 bl = UICameraSpaceHelper::CanvasPointToScreenPoint(w[0]);
  Vector3 tr = UICameraSpaceHelper::CanvasPointToScreenPoint(w[2]);
  EXPECT_NEAR(bl.x, 0, 0.05);
  EXPECT_NEAR(bl.y, 0, 0.05);
  EXPECT_NEAR(tr.x, 1280, 0.05);
  EXPECT_NEAR(tr.y, 720, 0.05);
  EXPECT_NEAR(bl.z, 20, 1e-3);

  // A button placed in canvas units is hit where it shows on the screen.
  RectTransform* b = MakeRect("button", canvas->transform(), {200, 100}, {300, -200});
  // An Image is all the button gets, and it is enough for the raycast to return its object.
  b->gameObject()->AddComponent<Image>();
  Vector3 centre = UICameraSpaceHelper::CanvasPointToScreenPoint(b->position());
  EXPECT_NEAR(centre.x, 640 + 300 * (1280.0f / 1920), 0.05);
  EXPECT_NEAR(centre.y, 360 - 200 * (720.0f / 1080), 0.05);
  // At 2/3 pixel per unit the button reaches 66.7 pixels sideways and 33.3 up from its centre, so
  // (60, 30) is inside and 70 is just outside.
  EXPECT_EQ(EventSystem::Raycast({centre.x + 60, centre.y + 30}).gameObject.get(), b->gameObject());
  EXPECT_EQ(EventSystem::Raycast({centre.x + 70, centre.y}).gameObject.get(), nullptr) << "100 units is 66.7 pixels";

  Vector3 onPlane = UICameraSpaceHelper::ScreenPointToCanvasPoint({centre.x, centre.y, 999});
  EXPECT_NEAR(glm::length(onPlane - b->position()), 0, 1e-3) << "the z of the screen point is replaced";
  // This variant keeps the given z as depth. The check projects onto the camera's forward axis
  // because the point is off-centre, where the straight distance to the camera is more than 40.
  Vector3 deeper = UICameraSpaceHelper::ScreenPointToCanvasPointUnscaledZ({centre.x, centre.y, 40});
  EXPECT_NEAR(glm::dot(deeper - camGo->transform()->position(), camGo->transform()->forward()), 40, 1e-3);

  // Moving the camera carries the canvas with it.
  camGo->transform()->SetPosition({0, 0, 0});
  // The canvas is placed again from the camera's new position, so the button must project to the
  // same pixel column as before the move.
  canvas->Refresh();
  EXPECT_NEAR(UICameraSpaceHelper::CanvasPointToScreenPoint(b->position()).x, centre.x, 0.05);
}

}  // namespace
}  // namespace pel
