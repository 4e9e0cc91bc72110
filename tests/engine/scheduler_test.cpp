// One-shot callbacks: timing in frames, scheduling a pending callback again, callbacks that
// schedule others, and callbacks dying with their node.
#include "engine/runtime/scheduler.h"

#include "tests/engine/test_engine.h"

namespace eng::test {
namespace {

using SchedulerTest = EngineTest;

const char kKey = 0;
const char kOtherKey = 0;

TEST_F(SchedulerTest, CallbackRunsInTheFrameItsDelayEnds) {
  Layer* layer = run_layer();
  struct Case {
    float delay;
    int frames;
  };
  for (Case k : {Case{0.5f, 30}, Case{0.8f, 48}, Case{1.0f, 60}, Case{1.2f, 72}, Case{0, 1}}) {
    SCOPED_TRACE(k.delay);
    long ran_in = -1;
    const long scheduled_in = eng->loop().frame();
    layer->schedule_once(
        &kKey, [&](float) { ran_in = eng->loop().frame(); }, k.delay);
    frames(k.frames + 3);
    EXPECT_EQ(ran_in - scheduled_in, k.frames);
  }
}

TEST_F(SchedulerTest, DelayCountsFromTheFrameOfSchedulingWhereverItHappens) {
  Layer* layer = run_layer();
  // Scheduled from a callback (inside the timers' advance) and from a touch (before it): both
  // run thirty frames after the frame they were scheduled in.
  long inner_scheduled = -1, inner_ran = -1;
  layer->schedule_once(
      &kKey,
      [&](float) {
        inner_scheduled = eng->loop().frame();
        layer->schedule_once(
            &kOtherKey, [&](float) { inner_ran = eng->loop().frame(); }, 0.5f);
      },
      0.1f);
  frames(40);
  EXPECT_EQ(inner_ran - inner_scheduled, 30);

  long touch_scheduled = -1, touch_ran = -1;
  TouchListener l;
  l.began = [&](const Touch&) {
    touch_scheduled = eng->loop().frame();
    layer->schedule_once(
        &kKey, [&](float) { touch_ran = eng->loop().frame(); }, 0.5f);
    return true;
  };
  eng->events().add_touch_listener(layer, l);
  eng->loop().queue_touch(EventDispatcher::Phase::began, Vec2{10, 10});
  frames(40);
  EXPECT_EQ(touch_ran - touch_scheduled, 30);
}

TEST_F(SchedulerTest, SchedulingAPendingCallbackAgainNeitherPostponesNorAddsARun) {
  Layer* layer = run_layer();
  int runs = 0;
  auto lift = [&](float) { ++runs; };
  layer->schedule_once(&kKey, lift, 1.0f);
  frames(30);
  layer->schedule_once(&kKey, lift, 1.0f);  // halfway: must not move the first run
  EXPECT_EQ(lines_of("log").size(), 1u);
  frames(29);
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(60);
  EXPECT_EQ(runs, 1);
  // Once run it can be scheduled again, without a debug line.
  layer->schedule_once(&kKey, lift, 0.1f);
  frames(6);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(lines_of("log").size(), 1u);
}

TEST_F(SchedulerTest, DifferentKeysAndNodesAreSeparateTimers) {
  Layer* layer = run_layer();
  auto n = Node::create();
  Node* other = layer->add_child(std::move(n));
  std::string order;
  layer->schedule_once(
      &kKey, [&](float) { order += "a"; }, 0.5f);
  layer->schedule_once(
      &kOtherKey, [&](float) { order += "b"; }, 0.5f);
  other->schedule_once(
      &kKey, [&](float) { order += "c"; }, 0.5f);
  EXPECT_TRUE(other->is_scheduled(&kKey));
  frames(30);
  EXPECT_EQ(order, "abc");  // due together: in the order of scheduling
  EXPECT_TRUE(lines_of("log").empty());
  EXPECT_FALSE(other->is_scheduled(&kKey));
}

TEST_F(SchedulerTest, TimersOfARemovedNodeNeverRun) {
  Layer* layer = run_layer();
  auto n = Node::create();
  Node* doomed = layer->add_child(std::move(n));
  int runs = 0;
  // Removed by a callback in the same frame in which its own timer is due, just before it.
  layer->schedule_once(
      &kKey, [&](float) { doomed->remove_from_parent(); }, 0.2f);
  doomed->schedule_once(
      &kKey, [&](float) { ++runs; }, 0.2f);
  frames(30);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(layer->children().empty());
}

TEST_F(SchedulerTest, TimerScheduledAndRemovedWithItsNodeInOneCallbackNeverRuns) {
  Layer* layer = run_layer();
  auto n = Node::create();
  Node* doomed = layer->add_child(std::move(n));
  int runs = 0;
  layer->schedule_once(
      &kKey,
      [&](float) {
        doomed->schedule_once(
            &kKey, [&](float) { ++runs; }, 0);
        doomed->remove_from_parent();
      },
      0.1f);
  frames(30);
  EXPECT_EQ(runs, 0);
}

TEST_F(SchedulerTest, CallbackMayRescheduleItself) {
  Layer* layer = run_layer();
  int runs = 0;
  std::function<void(float)> tick = [&](float) {
    if (++runs < 3) layer->schedule_once(&kKey, tick, 0.1f);
  };
  layer->schedule_once(&kKey, tick, 0.1f);
  frames(18);
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(lines_of("log").empty());
}

TEST(SchedulerAlone, WithoutAFrameClockEveryAdvanceCounts) {
  Scheduler s;
  int runs = 0;
  s.schedule_once(
      nullptr, &kKey, [&](float) { ++runs; }, 0.05f);
  for (int i = 0; i < 2; ++i) s.advance(1.0f / 60);
  EXPECT_EQ(runs, 0);
  s.advance(1.0f / 60);
  EXPECT_EQ(runs, 1);
}

TEST(SchedulerAlone, ACallbackCannotAdvanceTimeFromInside) {
  Scheduler s;
  int later = 0;
  s.schedule_once(
      nullptr, &kKey, [&](float) { s.advance(1.0f); }, 0);
  s.schedule_once(
      nullptr, &kOtherKey, [&](float) { ++later; }, 2.0f / 60);
  s.advance(1.0f / 60);
  EXPECT_EQ(later, 0) << "the inner advance added no time";
  s.advance(1.0f / 60);
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace eng::test
