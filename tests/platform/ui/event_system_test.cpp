// Pointer events: hover pairs, click pairing, top-most targets, blocked objects, touches, drags and controls.
#include <map>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/ui_fixture.h"

namespace pel {
namespace {

// All recorders write to this one list, so the order of events between different objects can be
// checked too. It outlives a test, which is why SetUp empties it.
std::vector<std::string>& Log() {
  static std::vector<std::string> v;
  return v;
}

// Handles clicks as well as drags, so an object with a recorder is the target of both. Several
// tests below depend on that.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Writes "name:event" and adds "(R)" for the right button. Enter, exit and drag events are noted
  // without their data, so they never carry the mark.
  void Note(const char* what, const PointerEventData* e = nullptr) {
    std::string s = gameObject()->name + ":" + what;
    if (e && e->button == PointerButton::Right) s += "(R)";
    Log().push_back(s);
  }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData& e) override { Note("down", &e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", &e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", &e); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class EventSystemTest : public test::UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    Log().clear();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas();
  }
  // A raycast-target image with a recorder, centred at a canvas position.
  GameObject* Box(const char* name, Transform* parent, Vector2 pos, Vector2 size = {100, 100}) {
    // The position is the centre: a box of the default size at x = -150 covers -200 to -100.
    RectTransform* rt = MakeRect(name, parent, size, pos);
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Recorder>();
    return rt->gameObject();
  }
  // Canvas units to screen pixels (scale 1, origin at the centre of 1920 x 1080).
  static Vector2 At(Vector2 canvasPos) { return canvasPos + Vector2(960, 540); }
  // Injected input takes effect in the frame that follows, so each call is one pointer move seen
  // by the event system. Two calls in a row are two moves, which matters when drags are counted.
  static void MoveTo(Vector2 canvasPos) {
    InputInjector::MoveMouse(At(canvasPos));
    Step();
  }
  // Press and release fall in separate frames, so the down event is handled before the up arrives.
  static void Click(MouseButton b = MouseButton::Left) {
    InputInjector::PressMouse(b);
    Step();
    InputInjector::ReleaseMouse(b);
    Step();
  }
  // Empties the log as it reads it, so each check sees only what happened since the last one.
  static std::vector<std::string> Take() {
    auto v = Log();
    Log().clear();
    return v;
  }
  static int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
  }
  Canvas* canvas = nullptr;
};

using Seq = std::vector<std::string>;

TEST_F(EventSystemTest, EnterAndExitComeInPairsAlongTheHoverChain) {
  // The panel covers x from -300 to 300 and y from -100 to 100, with a on -200 to -100 and b on
  // 100 to 200. So x = 0 is over the panel alone and x = -500 over nothing.
  GameObject* panel = Box("panel", canvas->transform(), {0, 0}, {600, 200});
  Box("a", panel->transform(), {-150, 0});
  Box("b", panel->transform(), {150, 0});
  MoveTo({-500, 0});
  EXPECT_EQ(Take(), Seq{});
  MoveTo({-150, 0});
  EXPECT_EQ(Take(), (Seq{"panel:enter", "a:enter"})) << "outer first, then the object under the pointer";
  MoveTo({150, 0});
  EXPECT_EQ(Take(), (Seq{"a:exit", "b:enter"})) << "the panel stays hovered between its children";
  MoveTo({0, 0});
  EXPECT_EQ(Take(), (Seq{"b:exit"}));
  MoveTo({0, 0});
  EXPECT_EQ(Take(), Seq{}) << "standing still repeats nothing";
  MoveTo({-150, 0});
  MoveTo({900, 500});
  // Leaving goes the other way round from entering: the inner object exits first, then the panel.
  EXPECT_EQ(Take(), (Seq{"a:enter", "a:exit", "panel:exit"}));

  // Over a long random walk every object's enters and exits alternate and end balanced.
  std::map<std::string, int> inside;
  // A fixed seed makes the walk the same in every run.
  Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    // The walk reaches beyond the panel on all sides, so it also enters and leaves the whole
    // chain.
    MoveTo({Random::Range(-400.0f, 400.0f), Random::Range(-150.0f, 150.0f)});
    for (const std::string& e : Take()) {
      std::string who = e.substr(0, e.find(':'));
      if (e.ends_with(":enter")) {
        // The count before the step must be 0 for an enter and 1 for an exit, so it can only swing
        // between 0 and 1.
        EXPECT_EQ(inside[who]++, 0) << "second enter without exit for " << who;
      }
      if (e.ends_with(":exit")) {
        EXPECT_EQ(inside[who]--, 1) << "exit without enter for " << who;
      }
    }
  }
  // Moves off everything, so that whatever was still hovered gets its exit and every count returns
  // to 0.
  MoveTo({900, 500});
  for (const std::string& e : Take()) inside[e.substr(0, e.find(':'))] += e.ends_with(":enter") ? 1 : -1;
  for (auto& [who, n] : inside) EXPECT_EQ(n, 0) << who;
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject) {
  Box("a", canvas->transform(), {-150, 0});
  Box("b", canvas->transform(), {150, 0});
  MoveTo({-150, 0});
  Take();
  Click();
  EXPECT_EQ(Take(), (Seq{"a:down", "a:up", "a:click"}));

  // The button stays down while the pointer goes from a to b. That adds hover and drag events to
  // the log, so the checks count single events instead of comparing the whole sequence.
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  MoveTo({150, 0});
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  Seq s = Take();
  EXPECT_EQ(Count(s, "a:down"), 1);
  EXPECT_EQ(Count(s, "a:up"), 1) << "the press ends where it began";
  EXPECT_EQ(Count(s, "a:click") + Count(s, "b:click"), 0) << "down on a, up on b is no click";
  EXPECT_EQ(Count(s, "b:up"), 0);

  Click(MouseButton::Right);
  EXPECT_EQ(Take(), (Seq{"b:down(R)", "b:up(R)", "b:click(R)"})) << "events carry the pointer button";
}

TEST_F(EventSystemTest, TopMostRaycastTargetWins) {
  // The low box covers x from -50 to 50 and the high one from -30 to 70. So x = 10 lies in both
  // and x = -40 only in the low one.
  GameObject* low = Box("low", canvas->transform(), {0, 0});
  GameObject* high = Box("high", canvas->transform(), {20, 0});
  MoveTo({10, 0});
  EXPECT_EQ(EventSystem::Raycast(At({10, 0})).gameObject.get(), high) << "later siblings draw on top";
  EXPECT_EQ(Take(), (Seq{"high:enter"}));
  EXPECT_EQ(EventSystem::Raycast(At({-40, 0})).gameObject.get(), low) << "only where the top one does not reach";

  high->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(EventSystem::Raycast(At({10, 0})).gameObject.get(), low) << "a non-target does not block";
  high->GetComponent<Image>()->raycastTarget = true;

  // This order stays for the rest of the test, so the low box is the expected front one of this
  // canvas from here on.
  low->transform()->SetAsLastSibling();
  EXPECT_EQ(EventSystem::Raycast(At({10, 0})).gameObject.get(), low) << "sibling order is draw order";

  Canvas* overlay = MakeCanvas({1920, 1080}, 0.5f, 5);
  GameObject* top = Box("top", overlay->transform(), {0, 0});
  EXPECT_EQ(EventSystem::Raycast(At({10, 0})).gameObject.get(), top) << "a higher sorting order is on top";
  // Now the overlay lies behind the first canvas, and its box comes last in the full list below,
  // which runs from front to back.
  overlay->sortingOrder = -1;
  EXPECT_EQ(EventSystem::Raycast(At({10, 0})).gameObject.get(), low);

  std::vector<RaycastResult> all;
  EventSystem::RaycastAll(At({10, 0}), all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject.get(), low);
  EXPECT_EQ(all[1].gameObject.get(), high);
  EXPECT_EQ(all[2].gameObject.get(), top);
}

TEST_F(EventSystemTest, NonInteractableAndInactiveObjectsReceiveNothing) {
  GameObject* panel = Box("panel", canvas->transform(), {0, 0}, {600, 300});
  GameObject* button = Box("button", panel->transform(), {-150, 0});
  auto* b = button->AddComponent<Button>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  b->SetInteractable(false);
  MoveTo({-150, 0});
  Click();
  Seq s = Take();
  // The recorder sits on the same object as the button, so a disabled control silences the other
  // handlers of its object as well.
  EXPECT_EQ(s, Seq{"panel:enter"}) << "the disabled button hears nothing and passes nothing to its parent";
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject()) << "it still covers what lies below";

  b->SetInteractable(true);
  // The pointer is still over the button, which covers -200 to -100. The count of 1 afterwards
  // shows that the click made while it was disabled was not kept for later.
  MoveTo({-140, 0});
  Click();
  EXPECT_EQ(clicks, 1);
  Take();

  GameObject* hidden = Box("hidden", panel->transform(), {150, 0});
  hidden->SetActive(false);
  MoveTo({150, 0});
  Click();
  s = Take();
  EXPECT_EQ(Count(s, "hidden:enter") + Count(s, "hidden:down") + Count(s, "hidden:click"), 0);
  EXPECT_EQ(Count(s, "panel:click"), 1) << "the pointer reaches what is below an inactive object";

  // Deactivated while hovered: it drops out silently, and its return is a fresh enter.
  hidden->SetActive(true);
  MoveTo({151, 0});
  EXPECT_EQ(Take(), Seq{"hidden:enter"});
  hidden->SetActive(false);
  MoveTo({152, 0});
  // The panel gets no new enter either, since it stayed hovered all along.
  EXPECT_EQ(Take(), Seq{});
  hidden->SetActive(true);
  MoveTo({153, 0});
  EXPECT_EQ(Take(), Seq{"hidden:enter"});

  // Only the component is switched off here, so the image still catches the pointer and the click
  // climbs to the panel. A disabled button, as above, stops the click instead.
  hidden->GetComponent<Recorder>()->SetEnabled(false);
  Click();
  s = Take();
  EXPECT_EQ(Count(s, "hidden:click"), 0) << "a disabled handler hears nothing";
  EXPECT_EQ(Count(s, "panel:click"), 1) << "the click goes on to the nearest handler above";
}

TEST_F(EventSystemTest, IsPointerOverGameObjectForMouseAndTouch) {
  Box("a", canvas->transform(), {0, 0});
  EventSystem* es = EventSystem::current();
  MoveTo({0, 0});
  EXPECT_TRUE(es->IsPointerOverGameObject());
  // The id -1 stands for the mouse, and touches go by their finger id.
  EXPECT_TRUE(es->IsPointerOverGameObject(-1));
  MoveTo({300, 0});
  EXPECT_FALSE(es->IsPointerOverGameObject());

  // With emulation off, the touches do not also drive the mouse pointer.
  InputInjector::SetTouchEmulatesMouse(false);
  // The box covers -50 to 50 both ways, so finger 3 lands on it and finger 4, at x = 400, does
  // not.
  InputInjector::TouchBegin(3, At({10, 10}));
  InputInjector::TouchBegin(4, At({400, 0}));
  Step();
  EXPECT_TRUE(es->IsPointerOverGameObject(3));
  EXPECT_FALSE(es->IsPointerOverGameObject(4));
  EXPECT_FALSE(es->IsPointerOverGameObject(9)) << "no such touch";
  InputInjector::TouchMove(4, At({-10, 0}));
  Step();
  EXPECT_TRUE(es->IsPointerOverGameObject(4));
  InputInjector::TouchEnd(3);
  InputInjector::TouchEnd(4);
  Step();
  // A second frame passes, so that the one in which the touches ended is over before the check.
  Step();
  EXPECT_FALSE(es->IsPointerOverGameObject(3)) << "an ended touch is over nothing";
}

TEST_F(EventSystemTest, TouchTapAndEmulatedMouseGiveOneSetOfEvents) {
  Box("a", canvas->transform(), {0, 0});
  // Emulation is not switched off here, so the finger could reach the box both as a touch and as a
  // mouse. One set of events must come out.
  InputInjector::TouchBegin(0, At({0, 0}));
  Step();
  InputInjector::TouchEnd(0);
  Step();
  Step();
  // The finger lifts over the box, yet an exit follows: an ended touch no longer hovers anything.
  EXPECT_EQ(Take(), (Seq{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
  // The box is 300 wide, so the whole drag to x = 60 stays on it and the release finds the pressed
  // object.
  GameObject* a = Box("a", canvas->transform(), {0, 0}, {300, 100});
  MoveTo({0, 0});
  Take();
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  MoveTo({4, 0});
  EXPECT_EQ(Take(), Seq{"a:down"}) << "within the threshold nothing drags";
  // This one move passes the threshold and gives both the begin and the first drag. The move to 60
  // gives the second drag.
  MoveTo({40, 0});
  MoveTo({60, 0});
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  EXPECT_EQ(Take(), (Seq{"a:begin", "a:drag", "a:drag", "a:up", "a:click", "a:end"}))
      << "the press and the drag are one object: the click still counts";
  (void)a;

  // A drag handler above the pressed object takes the drag and the press ends without a click.
  GameObject* list = GameObject::CreateWith<RectTransform>("list", canvas->transform());
  static_cast<RectTransform*>(list->transform())->SetSizeDelta({800, 400});
  // Takes drags only, without begin or end handlers, and must still get every drag.
  struct DragOnly : Component, IDragHandler {
    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
  };
  auto* dragger = list->AddComponent<DragOnly>();
  // The item can be pressed but handles no drags, so a drag that starts on it goes to the list
  // above.
  GameObject* item = GameObject::CreateWith<RectTransform>("item", list->transform());
  item->AddComponent<Image>();
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  MoveTo({0, 0});
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  MoveTo({0, 30});
  MoveTo({0, 60});
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  // Here the pressed object and the dragged one differ, and that is what cancels the click; in the
  // first half one object was both.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dragger->drags, 2);
  EXPECT_FALSE(button->isPointerDown()) << "the button heard the press end";
}

TEST_F(EventSystemTest, ControlsRespondToClicksAndDrags) {
  GameObject* b = Box("button", canvas->transform(), {-300, 0});
  auto* button = b->AddComponent<Button>();
  // Without a fade the tint reaches its target at once, so it can be compared right after one
  // frame.
  button->colors.fadeDuration = 0;
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Graphic* g = b->GetComponent<Image>();
  MoveTo({-300, 0});
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  EXPECT_EQ(g->tint(), button->colors.highlightedColor);
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  EXPECT_EQ(g->tint(), button->colors.pressedColor);
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), b) << "a press selects the control";
  button->SetInteractable(false);
  // No frame passes after the switch, so the disabled colour has to be set within the call itself.
  EXPECT_EQ(g->tint(), button->colors.disabledColor);

  GameObject* t = Box("toggle", canvas->transform(), {0, 0});
  auto* toggle = t->AddComponent<Toggle>();
  GameObject* check = Box("check", t->transform(), {0, 0}, {20, 20});
  toggle->graphic = check->GetComponent<Image>();
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  // The checkmark covers only the middle 20 units and has a recorder that would take the click. At
  // (30, 30) the pointer hits the toggle itself.
  MoveTo({30, 30});
  Click();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->GetComponent<Image>()->enabled()) << "the checkmark hides while off";
  Click();
  // The toggle starts switched on, so the first click reports false and the second true.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 2u);

  GameObject* s = Box("slider", canvas->transform(), {300, 0}, {200, 20});
  auto* slider = s->AddComponent<Slider>();
  RectTransform* fill = MakeRect("fill", s->transform(), {0, 0});
  slider->fillRect = fill;
  // The limits are set before the listener is added, so the values recorded below come from the
  // pointer alone.
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->wholeNumbers = true;
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  // The track runs from 200 to 400, so 250 is a quarter of the way: 0.25 x 10 = 2.5, and the tie
  // goes to 2, not 3.
  MoveTo({250, 0});  // a quarter along the track
  InputInjector::PressMouse(MouseButton::Left);
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2) << "2.5 rounds to a whole number";
  EXPECT_TRUE(slider->dragging());
  // 180 of the 200 units along the track is 0.9, which gives 9.
  MoveTo({380, 0});
  EXPECT_FLOAT_EQ(slider->value(), 9);
  // The pointer is now far off the slider, but the drag began there and goes on until the release.
  MoveTo({600, 0});
  EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped at the end of the track";
  EXPECT_NEAR(fill->width(), 200, 1e-3) << "the fill reaches the value";
  InputInjector::ReleaseMouse(MouseButton::Left);
  Step();
  EXPECT_FALSE(slider->dragging());
  // Each new value is reported once, and the release reports nothing more.
  EXPECT_EQ(values, (std::vector<float>{2, 9, 10}));
}

}  // namespace
}  // namespace pel
