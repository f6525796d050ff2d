// The input components are known to content by name, with their authored fields and the build
// button's action.
#include "feedback/input_fixture.h"
#include "platform/content/event_hook.h"
#include "platform/content/registry.h"

namespace feedback_test {
namespace {

// Looks each component up by the name that content uses. An empty field list still checks that the
// type is registered and can be created.
TEST(InputRegistration, ComponentsAndTheirAuthoredFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"InputManager", {"inputModeCurrent", "InputLocked"}},
      {"MainCamera", {}},
      {"LockInputOnEnable", {}},
      {"SaveInputDataOnDisable", {}},
      {"CustomCursor", {"texCustomCursor", "iCursorScaleX", "iCursorScaleY", "fClickScale", "bHidecursor"}},
      {"MoveWithCursor", {"fScaleOnClick", "fAnimationTime", "fAnimationTimer"}},
  };
  for (const auto& c : cases) {
    const pel::TypeInfo* info = pel::Registry::FindByName(c.type);
    // Fatal, because the checks that follow read through the pointer.
    ASSERT_NE(info, nullptr) << c.type;
    EXPECT_NE(info->createComponent, nullptr) << c.type;
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.type << "." << f;
  }
}

TEST_F(InputRecordTest, TheBuildButtonCallsBuildButtonPressByName) {
  pel::HookCall call;
  call.target = pel::Ref<pel::Object>(manager_);
  // The method is found through this string, so renaming it in the class alone would still compile
  // but leave the button without its action.
  call.method = "BuildButtonPress";
  // The flag is checked right after the call, with no Step between, so the call has to run at
  // once.
  EXPECT_TRUE(pel::detail::InvokeHookCall(call, {}));
  EXPECT_TRUE(manager_->JianzaoLe);
}

}  // namespace
}  // namespace feedback_test
