// Animators: the state machine table, frame timing, sampling clips onto properties, events.
#include <sstream>
#include <vector>

#include "animator_fixture.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"

namespace pel {
namespace {

// Idle -> Rise on the trigger Go, Rise -> Done at its end, Idle <-> Opened on the bool Open,
// Idle -> High when the int Level is above 2, Idle -> Fast when the float Speed is above 0.5,
// Idle -> Fade with a one-second cross-fade on the trigger Slow, and from any state to Skipped
// on the trigger Skip (which may interrupt a cross-fade).
constexpr const char* kMachine = R"({ "type": "AnimatorController",
  "parameters": [ { "name": "Go", "type": "Trigger" }, { "name": "Skip", "type": "Trigger" },
                  { "name": "Slow", "type": "Trigger" }, { "name": "Open", "type": "Bool" },
                  { "name": "Level", "type": "Int" }, { "name": "Speed", "type": "Float" } ],
  "clips": [ { "name": "Rise", "curves": [ { "property": "localPosition.y", "curve": { "linear": [0, 0, 1, 1] } } ] },
             { "name": "Spin", "loop": true, "length": 1,
               "curves": [ { "property": "localEulerAngles.y", "curve": { "linear": [0, 0, 1, 360] } } ] } ],
  "layers": [ { "name": "Base", "entry": "Idle",
    "states": [
      { "name": "Idle", "transitions": [
          { "to": "Rise", "conditions": [ { "parameter": "Go" } ] },
          { "to": "Opened", "conditions": [ { "parameter": "Open", "mode": "If" } ] },
          { "to": "High", "conditions": [ { "parameter": "Level", "mode": "Greater", "threshold": 2 } ] },
          { "to": "Fast", "conditions": [ { "parameter": "Speed", "mode": "Greater", "threshold": 0.5 } ] },
          { "to": "Fade", "duration": 1, "conditions": [ { "parameter": "Slow" } ] } ] },
      { "name": "Rise", "clip": "Rise", "transitions": [ { "to": "Done", "hasExitTime": true, "exitTime": 1 } ] },
      { "name": "Done" },
      { "name": "Opened", "clip": "Spin", "transitions": [
          { "to": "Idle", "conditions": [ { "parameter": "Open", "mode": "IfNot" } ] },
          { "to": "Done", "hasExitTime": true, "exitTime": 0.5, "conditions": [ { "parameter": "Level", "mode": "Equals", "threshold": 7 } ] } ] },
      { "name": "High", "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Level", "mode": "Less", "threshold": 3 } ] } ] },
      { "name": "Fast" }, { "name": "Fade" }, { "name": "Skipped" } ],
    "anyStateTransitions": [ { "to": "Skipped", "interrupts": true, "conditions": [ { "parameter": "Skip" } ] } ] } ] })";

// A script of commands, one per line: "trigger Go", "reset Go", "bool Open 1", "int Level 3",
// "float Speed 0.7", "play Done", "update 0.25" (seconds), then checks "state Rise" (current),
// "next Fade" (cross-fade destination, "-" for none), "time 0.5" (normalised), "y 0.25"
// (the object's local height).
struct MachineCase {
  const char* name;
  const char* script;
};
void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class AnimatorMachine : public test::AnimatorWorld, public ::testing::WithParamInterface<MachineCase> {};

TEST_P(AnimatorMachine, FollowsTheScript) {
  Write("anim/machine.json", kMachine);
  Animator* a = Animate(Controller("machine"));
  std::istringstream lines(GetParam().script);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    std::istringstream w(line);
    std::string cmd, arg;
    w >> cmd >> arg;
    if (cmd.empty()) continue;
    SCOPED_TRACE("line " + std::to_string(++n) + ": " + line);
    if (cmd == "trigger") a->SetTrigger(arg);
    else if (cmd == "reset") a->ResetTrigger(arg);
    else if (cmd == "bool") { int v; w >> v; a->SetBool(arg, v != 0); }
    else if (cmd == "int") { int v; w >> v; a->SetInteger(arg, v); }
    else if (cmd == "float") { float v; w >> v; a->SetFloat(arg, v); }
    else if (cmd == "play") a->Play(arg);
    else if (cmd == "update") a->Update(std::stof(arg));
    else if (cmd == "state") EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, arg);
    else if (cmd == "next") EXPECT_EQ(a->GetNextAnimatorStateInfo(0).name, arg == "-" ? "" : arg);
    else if (cmd == "time") EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, std::stof(arg), 1e-4);
    else if (cmd == "y") EXPECT_NEAR(a->transform()->localPosition().y, std::stof(arg), 1e-4);
    else FAIL() << "unknown command " << cmd;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorMachine,
    ::testing::Values(
        MachineCase{"TriggerFires", "update 0.1\nstate Idle\ntrigger Go\nupdate 0.1\nstate Rise\ntime 0\n"
                                    "update 0.25\ntime 0.25\ny 0.25"},
        MachineCase{"TriggerIsConsumedOnce", "trigger Go\nupdate 0.1\nstate Rise\nplay Idle\nupdate 0.1\nstate Idle"},
        MachineCase{"ResetTriggerClearsIt", "trigger Go\nreset Go\nupdate 0.1\nstate Idle"},
        // Opened tests no trigger: Go waits until a state that tests it is reached.
        MachineCase{"TriggerStaysSetUntilConsumed", "bool Open 1\nupdate 0.1\nstate Opened\ntrigger Go\n"
                                                   "update 0.1\nupdate 0.1\nstate Opened\nbool Open 0\nupdate 0.1\n"
                                                   "state Idle\nupdate 0.1\nstate Rise"},
        MachineCase{"BoolBothWays", "bool Open 1\nupdate 0.1\nstate Opened\nupdate 0.1\nstate Opened\nbool Open 0\n"
                                    "update 0.1\nstate Idle\nupdate 0.1\nstate Idle"},
        MachineCase{"IntAndFloatThresholds", "int Level 2\nfloat Speed 0.5\nupdate 0.1\nstate Idle\nint Level 3\n"
                                             "update 0.1\nstate High\nint Level 2\nupdate 0.1\nstate Idle\n"
                                             "float Speed 0.51\nupdate 0.1\nstate Fast"},
        MachineCase{"ExitTimeAtTheClipsEnd", "trigger Go\nupdate 0.1\nstate Rise\nupdate 0.6\nupdate 0.3\n"
                                            "state Rise\ny 0.9\nupdate 0.2\nstate Done"},
        // A looping state passes exit time 0.5 once per loop: the condition set at 0.7 waits for 1.5.
        MachineCase{"ExitTimeInALoopWaitsForTheNextPass", "bool Open 1\nupdate 0.1\nstate Opened\nupdate 0.7\n"
                                                         "int Level 7\nupdate 0.1\nupdate 0.5\nstate Opened\n"
                                                         "update 0.3\nstate Done"},
        MachineCase{"AnyStateFromAnywhere", "bool Open 1\nupdate 0.1\nstate Opened\ntrigger Skip\nupdate 0.1\n"
                                           "state Skipped\nupdate 0.1\nstate Skipped"},
        MachineCase{"AnyStateDoesNotReenterItself", "trigger Skip\nupdate 0.1\nstate Skipped\ntrigger Skip\n"
                                                   "update 0.1\nstate Skipped\ntime 0.1"},
        // During the fade the source stays current; a transition that does not interrupt waits.
        MachineCase{"CrossFadeKeepsTheSourceCurrent", "trigger Slow\nupdate 0.1\nstate Idle\nnext Fade\n"
                                                     "bool Open 1\nupdate 0.5\nstate Idle\nnext Fade\n"
                                                     "update 0.6\nstate Fade\nnext -"},
        MachineCase{"InterruptionCutsIntoAFade", "trigger Slow\nupdate 0.1\nnext Fade\ntrigger Skip\nupdate 0.1\n"
                                                "state Skipped\nnext -\n"},
        MachineCase{"PlayByName", "play Rise\nstate Rise\ntime 0\nupdate 0.5\ny 0.5\nplay Idle\nstate Idle"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pel
