// A test fixture that runs the real program on a display and finds its main window, painted.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/x11/x11_harness.h"

namespace korvan::x11test {

constexpr char kTitle[] = "Jeu de dames ";
constexpr char kFont[] = "7x14bold";
constexpr double kWait = 10.0;  // seconds; generous for a loaded machine, short of the ctest limit

// Opens a display for the test, or skips (fails under CI) when none is to be had.
#define KORVAN_NEED_DISPLAY(server)           \
  do {                                        \
    std::string why_;                         \
    server = XServer::open(why_);             \
    if (!server) {                            \
      if (display_required()) FAIL() << why_; \
      GTEST_SKIP() << why_;                   \
    }                                         \
  } while (0)

class KorvanWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    KORVAN_NEED_DISPLAY(server_);
    dpy_ = server_->dpy();
    // The window of the test before, on a shared display, must not be taken for this one.
    ASSERT_TRUE(wait_title_gone(dpy_, kTitle, kWait)) << "an earlier Korvan window stays";
    std::string why;
    ASSERT_TRUE(korvan_.start(server_->name(), why)) << why;
    win_ = find_window_by_title(dpy_, kTitle, kWait);
    ASSERT_NE(win_, 0u) << "no window titled \"" << kTitle
                        << "\"; stderr: " << korvan_.stderr_text();
    ASSERT_TRUE(wait_viewable(dpy_, win_, kWait));
    // The first exposure paints the board: its top-left light square turns yellow.
    ASSERT_TRUE(wait_for_pixel(dpy_, win_, 31, 31, kYellow, kWait)) << "board never painted";
  }

  // Clicks and waits until the pixel shows the colour.
  ::testing::AssertionResult click_until(int x, int y, int px, int py, Rgb colour) {
    click(dpy_, win_, x, y);
    if (wait_for_pixel(dpy_, win_, px, py, colour, kWait)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "after a click at (" << x << ", " << y << "), pixel (" << px << ", " << py
           << ") never became " << to_string(colour);
  }

  // Polls the window until `check` finds nothing wrong with it: what a test reads, not only the
  // first part of it to be drawn.
  ::testing::AssertionResult window_shows(Window w,
                                          const std::function<std::string(const Image&)>& check,
                                          double seconds = kWait) {
    const std::string wrong = wait_for_image(dpy_, w, seconds, check);
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong;
  }

  // The program ends within the wait, with status 0 and nothing on stderr.
  ::testing::AssertionResult ends_cleanly(double seconds, const char* why) {
    int status = -1;
    if (!korvan_.wait_exit(status, seconds)) return ::testing::AssertionFailure() << why;
    if (status != 0) return ::testing::AssertionFailure() << "exit status " << status;
    const std::string err = korvan_.stderr_text();
    if (!err.empty()) return ::testing::AssertionFailure() << "stderr: " << err;
    return ::testing::AssertionSuccess();
  }

  void screenshot(Window w, const std::string& name) {
    const Image img = grab_window(dpy_, w);
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(img.save_png(screenshot_path(name)));
  }

  std::unique_ptr<XServer> server_;
  Display* dpy_ = nullptr;
  KorvanProcess korvan_;
  Window win_ = 0;
};

}  // namespace korvan::x11test
