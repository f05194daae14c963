/*
 * Drives a TouchTracker through scripted frames and compares what it reports with text. Within a
 * frame the operations reach the tracker in list order, then a single Read fills a touch vector
 * that is turned into a string and matched against the frame's expectation. One tracker lives
 * through a whole script, so held touches and phases not yet reported carry over from frame to
 * frame.
 */
#include "backends/shared/touch_tracker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vx {
namespace {

// Each touch becomes "id:Phase(x,y) " with a trailing space, so one touch pressed at (10, 20)
// reads "0:Began(10,20) " and an empty vector gives "". The vector's order is kept, which lets the
// expectations check sorting too.
std::string Describe(const std::vector<Touch>& touches) {
  // Indexed by the numeric value of the phase, so this order must match the enum's.
  static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::ostringstream text;
  for (const Touch& t : touches) {
    text << t.fingerId << ':' << kPhases[int(t.phase)] << '(' << t.position.x << ',' << t.position.y << ") ";
  }
  return text.str();
}

// The position is left at its default for Cancel and CancelAll, and CancelAll ignores the id as
// well.
struct Op {
  enum Kind { Press, Move, Release, Cancel, CancelAll } kind;
  int id = 0;
  Vec2 at;
};

struct Frame {
  std::vector<Op> ops;   // events arriving before the frame's read
  std::string expected;  // what that read reports
};

// The name doubles as the test's name, so it must be unique and hold only characters that
// GoogleTest accepts there.
struct Script {
  const char* name;
  std::vector<Frame> frames;
  friend void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }
};

class TouchTrackerScript : public testing::TestWithParam<Script> {};

TEST_P(TouchTrackerScript, ReportsEachPhaseOnceInOrder) {
  TouchTracker tracker;
  // Reused for each read, so an expected "" also proves that Read drops the touches of the frame
  // before.
  std::vector<Touch> touches;
  int frameIndex = 0;
  for (const Frame& frame : GetParam().frames) {
    for (const Op& op : frame.ops) {
      switch (op.kind) {
        case Op::Press:
          tracker.Press(op.id, op.at);
          break;
        case Op::Move:
          tracker.Move(op.id, op.at);
          break;
        case Op::Release:
          tracker.Release(op.id, op.at);
          break;
        case Op::Cancel:
          tracker.Cancel(op.id);
          break;
        case Op::CancelAll:
          tracker.CancelAll();
          break;
      }
    }
    tracker.Read(touches);
    EXPECT_EQ(Describe(touches), frame.expected) << "frame " << frameIndex;
    ++frameIndex;
  }
}

// A read gives at most one phase per finger, so crowded events spill into later frames. In the tap
// script, press (3,4), move (5,4) and release (6,4) arrive together: the first read says Began at
// (3,4), the second Ended at (6,4), the third nothing. An empty operation list is a frame without
// events.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchTrackerScript,
    testing::Values(Script{"PressHoldMoveRelease",
                           {{{{Op::Press, 0, {10, 20}}}, "0:Began(10,20) "},
                            {{}, "0:Stationary(10,20) "},
                            {{{Op::Move, 0, {12, 25}}}, "0:Moved(12,25) "},
                            {{{Op::Move, 0, {12, 25}}}, "0:Stationary(12,25) "},
                            {{{Op::Release, 0, {13, 26}}}, "0:Ended(13,26) "},
                            {{}, ""}}},
                    Script{"MovesInOneFrameReportTheLastPosition",
                           {{{{Op::Press, 0, {0, 0}}}, "0:Began(0,0) "},
                            {{{Op::Move, 0, {1, 1}}, {Op::Move, 0, {5, 7}}}, "0:Moved(5,7) "}}},
                    Script{
                        "TapInsideOneFrameStillBeginsFirst",
                        {{{{Op::Press, 0, {3, 4}}, {Op::Move, 0, {5, 4}}, {Op::Release, 0, {6, 4}}}, "0:Began(3,4) "},
                         {{}, "0:Ended(6,4) "},
                         {{}, ""}}},
                    Script{"ReleaseAndPressInOneFrameEndBeforeTheNewTouch",
                           {{{{Op::Press, 0, {1, 1}}}, "0:Began(1,1) "},
                            {{{Op::Release, 0, {2, 2}}, {Op::Press, 0, {9, 9}}}, "0:Ended(2,2) "},
                            {{}, "0:Began(9,9) "}}},
                    Script{"LostReleaseCancelsTheOldTouch",
                           {{{{Op::Press, 0, {1, 1}}}, "0:Began(1,1) "},
                            {{{Op::Press, 0, {8, 8}}}, "0:Canceled(1,1) "},
                            {{}, "0:Began(8,8) "}}},
                    Script{"FingersAreIndependentAndSortedById",
                           {{{{Op::Press, 2, {20, 20}}, {Op::Press, 1, {10, 10}}}, "1:Began(10,10) 2:Began(20,20) "},
                            {{{Op::Move, 2, {21, 20}}}, "1:Stationary(10,10) 2:Moved(21,20) "},
                            {{{Op::Release, 1, {10, 11}}}, "1:Ended(10,11) 2:Stationary(21,20) "},
                            {{}, "2:Stationary(21,20) "}}},
                    Script{"CancelAllEndsHeldAndJustPressedTouchesOnce",
                           {{{{Op::Press, 0, {1, 1}}}, "0:Began(1,1) "},
                            {{{Op::Press, 3, {4, 4}}, {Op::CancelAll, 0, {}}}, "0:Canceled(1,1) 3:Began(4,4) "},
                            {{}, "3:Canceled(4,4) "},
                            {{}, ""}}},
                    Script{"CancelEndsOneTouchAtItsLastPosition",
                           {{{{Op::Press, 1, {1, 1}}, {Op::Press, 2, {5, 5}}}, "1:Began(1,1) 2:Began(5,5) "},
                            {{{Op::Move, 2, {6, 6}}, {Op::Cancel, 2, {}}}, "1:Stationary(1,1) 2:Canceled(6,6) "},
                            {{}, "1:Stationary(1,1) "}}},
                    Script{"EventsOfUnknownTouchesAreIgnored",
                           {{{{Op::Move, 0, {1, 1}}, {Op::Release, 4, {2, 2}}}, ""}, {{{Op::CancelAll, 0, {}}}, ""}}}),
    [](const testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
