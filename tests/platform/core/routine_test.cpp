// Timed routines: wait kinds, time scale, stopping, host lifetime and driving by hand.
#include <vector>

#include "support/world.h"

namespace pel {
namespace {

// Runs coroutines on a host component and checks in which frames they resume and what ends them.
// The test world's Step advances whole frames, and the coroutines write frame numbers into a Trace
// or a log owned by the test body. They hold pointers or references to those locals, so the locals
// must outlive any resume. Work started between two Steps is resumed by the next one.
class Host : public Component {};

struct Trace {
  std::vector<int64_t> frames;
  bool ended = false;
};

// Logs once after every wait, so the size of frames is the number of resumes so far. A routine
// that is stopped early leaves ended false.
Routine WaitFrames(Trace* t, int n) {
  for (int i = 0; i < n; ++i) {
    co_await Wait::Frame();
    t->frames.push_back(Time::frameCount);
  }
  t->ended = true;
}

// The first entry is the frame in which the routine started and the second the frame in which the
// wait was over.
Routine WaitSeconds(Trace* t, float s, bool real) {
  t->frames.push_back(Time::frameCount);
  co_await (real ? Wait::RealSeconds(s) : Wait::Seconds(s));
  t->frames.push_back(Time::frameCount);
  t->ended = true;
}

class Routines : public test::World {
 protected:
  Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(Routines, StartRunsToTheFirstWaitAndFrameWaitResumesNextFrame) {
  Trace t;
  Host* h = MakeHost();
  Step(1);  // now in frame 1
  auto handle = h->StartRoutine(WaitFrames(&t, 2));
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_TRUE(t.frames.empty());
  Step(1);
  EXPECT_EQ(t.frames, (std::vector<int64_t>{1})) << "started between frames: resumes in the next frame";
  Step(1);
  EXPECT_TRUE(t.ended);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, SecondsFollowTheFixedStepAndTimeScale) {
  struct Case {
    float timeScale;
    float seconds;
    bool real;
    int64_t expectedResumeFrame;  // -1: never within 200 frames
  };
  // The 0.5 s wait ending at frame 30 means 60 frames per second. Scale 2 doubles the time each
  // frame adds, so 15 frames are enough; scale 0 freezes scaled time, and only the real-time wait
  // ends. A wait of zero seconds is over within frame 0.
  const Case cases[] = {
      {1.0f, 0.5f, false, 30}, {2.0f, 0.5f, false, 15}, {0.5f, 0.5f, false, 60},
      {0.0f, 0.5f, false, -1}, {0.0f, 0.5f, true, 30},  {1.0f, 0.0f, false, 0},
  };
  for (const Case& c : cases) {
    // Expected frames count from 0, so each case resets the engine first and makes its host
    // afterwards.
    Engine::Reset();
    Time::timeScale = c.timeScale;  // scales every time advance from the end of frame 0 on
    Trace t;
    Host* h = MakeHost();
    h->StartRoutine(WaitSeconds(&t, c.seconds, c.real));
    Step(200);
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " seconds " << c.seconds << " real " << c.real);
    if (c.expectedResumeFrame < 0) {
      EXPECT_FALSE(t.ended);
    } else {
      ASSERT_TRUE(t.ended);
      EXPECT_EQ(t.frames[1], c.expectedResumeFrame);
    }
  }
}

TEST_F(Routines, StopDestroyAndDeactivateEndRoutines) {
  Trace a, b, c, d;
  Host* h1 = MakeHost();
  Host* h2 = MakeHost();
  Host* h3 = MakeHost();
  auto ha = h1->StartRoutine(WaitFrames(&a, 100));
  auto hb = h1->StartRoutine(WaitFrames(&b, 100));
  auto hc = h2->StartRoutine(WaitFrames(&c, 100));
  auto hd = h3->StartRoutine(WaitFrames(&d, 100));
  // All four routines have two entries from here on; the later counts build on that.
  Step(2);
  h1->StopRoutine(ha);
  Destroy(h2->gameObject());
  h3->gameObject()->SetActive(false);
  Step(3);
  EXPECT_EQ(a.frames.size(), 2u);
  EXPECT_FALSE(ha.IsRunning());
  EXPECT_EQ(b.frames.size(), 5u) << "the other routine on the same host goes on";
  EXPECT_EQ(c.frames.size(), 3u) << "deferred destruction: the routine still runs in that frame";
  EXPECT_FALSE(hc.IsRunning());
  EXPECT_EQ(d.frames.size(), 2u);
  EXPECT_FALSE(hd.IsRunning());
  h3->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(d.frames.size(), 2u) << "reactivation does not revive a routine";
  h1->StopAllRoutines();
  Step(1);
  // Five entries plus the two steps before StopAllRoutines; the last step adds none.
  EXPECT_EQ(b.frames.size(), 7u);
}

TEST_F(Routines, UntilWhileAndNestedRoutines) {
  bool flag = false;
  std::vector<std::string> log;
  Host* h = MakeHost();
  auto child = [&]() -> Routine {
    co_await Wait::Frame();
    co_await Wait::Frame();
    log.push_back("child done@" + std::to_string(Time::frameCount));
  };
  auto parent = [&]() -> Routine {
    co_await Wait::Until([&] { return flag; });
    log.push_back("until@" + std::to_string(Time::frameCount));
    co_await Wait::While([&] { return flag; });
    log.push_back("while@" + std::to_string(Time::frameCount));
    co_await child();
    log.push_back("parent done@" + std::to_string(Time::frameCount));
  };
  h->StartRoutine(parent());
  // Frames 0 to 2 see the flag false, so frame 3 is the first to pass Until. Frames 3 and 4 run
  // with it true, and frame 5 passes While and starts the child. Its two frame waits end in frame
  // 7, and the parent goes on one frame later.
  Step(3);
  flag = true;
  Step(2);
  flag = false;
  Step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"until@3", "while@5", "child done@7", "parent done@8"}));
}

TEST_F(Routines, MoveNextDrivesStepByStepIgnoringWaits) {
  Trace t;
  Routine r = WaitSeconds(&t, 100.0f, false);
  // No host and no Step here: each MoveNext runs the body to its next wait or its end, and Current
  // describes the wait it stopped at.
  EXPECT_TRUE(r.MoveNext());
  EXPECT_EQ(r.Current().kind, WaitSpec::Kind::Seconds);
  EXPECT_FALSE(r.MoveNext()) << "the second step passes the long wait at once and ends";
  EXPECT_TRUE(t.ended);
  EXPECT_FALSE(r.MoveNext());
}

TEST_F(Routines, InvokeSurvivesDeactivationButNotCancel) {
  Host* h = MakeHost();
  int calls = 0;
  h->Invoke("a", 0.5f, [&] { ++calls; });
  h->Invoke("b", 0.5f, [&] { calls += 10; });
  EXPECT_TRUE(h->IsInvoking("a"));
  h->CancelInvoke("b");
  h->gameObject()->SetActive(false);
  h->gameObject()->SetActive(true);
  // 0.5 s is 30 frames, so 40 steps are past both due times. A failed cancel would give 11 instead
  // of 1.
  Step(40);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(h->IsInvoking("a"));
}

TEST_F(Routines, RoutineMayStartOthersAndStopItself) {
  Host* h = MakeHost();
  int ticks = 0;
  // Captured by reference because the handle exists only after StartRoutine returns. The spawner
  // first reads it several frames later, when it has been assigned.
  RoutineHandle self;
  // Coroutine lambdas must outlive their routines: name them.
  auto tick = [&]() -> Routine {
    co_await Wait::Frame();
    ++ticks;
  };
  auto spawner = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      h->StartRoutine(tick());
      co_await Wait::Frame();
    }
    // Stopping the running routine does not cut it off on the spot; it reaches the next wait and
    // is not resumed from there.
    h->StopRoutine(self);
    co_await Wait::Frame();
    ticks += 100;  // never reached
  };
  self = h->StartRoutine(spawner());
  Step(10);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace pel
