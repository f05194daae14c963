/*
 * These tests feed synthetic SDL events to a real DesktopWindow and check the touches it reports.
 * The Push helpers queue events, and Frame then pumps the queue once and reads the touches, so
 * each Frame call stands for one frame of the application. Touch phases depend on what earlier
 * frames saw, which makes the order and grouping of pushes and Frame calls part of each test.
 * Without a display the tests are skipped.
 */
#include "backends/desktop/desktop_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vx {
namespace {

constexpr int kWidth = 80, kHeight = 60;

class DesktopWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once and the test body does not run, so no test sees the null
    // window.
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    window = std::make_unique<DesktopWindow>(WindowOptions{kWidth, kHeight, "window test"});
    // Whatever the display reports at start (shown, exposed, entered) is not part of the tests.
    window->PumpEvents();
  }

  void PushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  void PushMouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }

  // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
  // unlike the whole pixels of mouse events.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  }

  std::vector<Touch> Frame() {
    // PumpEvents returns false once a quit is requested, so a true result here also shows that no
    // touch event closes the window.
    EXPECT_TRUE(window->PumpEvents());
    std::vector<Touch> touches;
    window->ReadTouches(touches);
    return touches;
  }

  std::unique_ptr<DesktopWindow> window;
};

TEST_F(DesktopWindowTest, HasTheRequestedPixelSizeOrTheDefaultForAnUnusableOneAndNeverLessThanItsLeast) {
  EXPECT_EQ(window->PixelSize(), (Vec2Int{kWidth, kHeight}));
  const DesktopWindow fallback(WindowOptions{0, -5, "unusable size"});
  EXPECT_EQ(fallback.PixelSize(), (Vec2Int{540, 960}));
  // The last two options are the least width and height: 200 is raised to 360, while 700 is
  // already above 480 and stays.
  const DesktopWindow narrow(WindowOptions{200, 700, "too narrow", 360, 480});
  EXPECT_EQ(narrow.PixelSize(), (Vec2Int{360, 700}));
}

TEST_F(DesktopWindowTest, LeftMouseButtonIsTouchZeroWithYUp) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 0);
  std::vector<Touch> touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].fingerId, 0);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
  // Positions are pixel centres with y flipped: column 10 becomes 10.5, and row 0 becomes 60 - 0.5
  // = 59.5.
  EXPECT_EQ(touches[0].position, (Vec2{10.5f, kHeight - 0.5f})) << "the top row is the highest y";

  PushMouseMotion(20, kHeight - 1);
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(touches[0].position, (Vec2{20.5f, 0.5f}));

  PushMouseButton(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_RIGHT);  // other buttons are not touches
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);

  PushMouseButton(SDL_MOUSEBUTTONUP, 20, kHeight - 1);
  touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and is gone in the next.
  EXPECT_TRUE(Frame().empty());
}

TEST_F(DesktopWindowTest, FingersBecomeTouchesFromOneUpInPixels) {
  PushFinger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
  std::vector<Touch> touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 1);
  // 0.25 * 80 = 20 across, and (1 - 0.25) * 60 = 45 up from the bottom.
  EXPECT_EQ(touches[0].position, (Vec2{20, 45}));
  EXPECT_EQ(touches[1].fingerId, 2);
  EXPECT_EQ(touches[1].position, (Vec2{40, 0}));

  PushFinger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
  // The ended touch still occupies id 1 in this frame. Starting the new finger at once would put
  // two touches with the same id in one list, so it is held back until the next frame.
  PushFinger(SDL_FINGERDOWN, 9, 0.0f, 0.0f);  // a new finger gets the freed id next frame
  touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(touches[1].fingerId, 2);
  touches = Frame();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 1);
  EXPECT_EQ(touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches[0].position, (Vec2{0, kHeight}));
}

TEST_F(DesktopWindowTest, FocusLossCancelsHeldTouches) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  // This frame turns the press into a held touch before the focus is lost.
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  const std::vector<Touch> touches = Frame();
  ASSERT_EQ(touches.size(), 1u);
  // Canceled rather than Ended, so a lost focus can be told apart from a released button.
  EXPECT_EQ(touches[0].phase, TouchPhase::Canceled);
}

TEST_F(DesktopWindowTest, QuitRequestClosesAndPresentWorks) {
  window->Present();
  EXPECT_TRUE(window->PumpEvents());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
}  // namespace vx
