// The program's X error handler lets pass only the errors that name its own windows (drawing
// still under way after another client destroyed them), until the display is closed; an error
// on any other id is a slip and must still end the process with Xlib's report, also after a
// second InitApplication.  Each case runs in a child process, which Xlib's handler ends.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/game.h"
#include "frontend/x_screen.h"
#include "tests/x11/korvan_fixture.h"

namespace korvan::x11test {
namespace {

constexpr unsigned kChildSeconds = 10;  // a handler that calls itself never returns

class ErrorHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    KORVAN_NEED_DISPLAY(server_);
    setenv("DISPLAY", server_->name().c_str(), 1);
  }
  std::unique_ptr<XServer> server_;
};

enum class Slip { kMapNone, kFillUnknownWindow };

// In the child: opens the screen as the program does, Xlib's handler in place (not the
// harness's), or ends with status 2.
void init_or_exit(XScreen& screen) {
  std::string error;
  if (screen.InitApplication(error)) return;
  std::fprintf(stderr, "InitApplication: %s\n", error.c_str());
  std::_Exit(2);
}

// Runs in the child: opens the screen `inits` times, makes the slip and waits for its error.
// Returns only when the error was let pass.
void slip_after_init(int inits, Slip slip) {
  alarm(kChildSeconds);
  XSetErrorHandler(nullptr);
  Game game;
  XScreen screen(game);
  for (int k = 0; k < inits; ++k) {
    if (k > 0) screen.close_display();
    init_or_exit(screen);
  }
  switch (slip) {
    case Slip::kMapNone:
      XMapWindow(screen.dpy, None);
      break;
    case Slip::kFillUnknownWindow:
      // An id of this client's range that names nothing, well past what InitApplication made.
      XFillRectangle(screen.dpy, screen.win + 1000, screen.gcontext, 0, 0, 10, 10);
      break;
  }
  XSync(screen.dpy, False);
}

TEST_F(ErrorHandler, AnErrorOnAnIdNotOursEndsTheProcessWithXlibsReport) {
  struct Case {
    const char* why;
    int inits;
    Slip slip;
    const char* report;
  } cases[] = {
      {"XMapWindow(None)", 1, Slip::kMapNone, "X Error of failed request: +BadWindow"},
      {"a fill into an unknown window", 1, Slip::kFillUnknownWindow,
       "X Error of failed request: +BadDrawable"},
      {"after a second InitApplication", 2, Slip::kFillUnknownWindow,
       "X Error of failed request: +BadDrawable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EXIT(slip_after_init(c.inits, c.slip), ::testing::ExitedWithCode(1), c.report);
  }
}

// Runs in the child, as the program ends on a DestroyNotify: another client has destroyed the
// main window, and a drawing into it is still queued when the display is closed, which flushes
// it and reads its error.
void close_after_destruction() {
  alarm(kChildSeconds);
  XSetErrorHandler(nullptr);
  Game game;
  XScreen screen(game);
  init_or_exit(screen);
  // The program has sent all this (the graphics context above all) by the time it reads its
  // first event; a window destroyed before would leave it without one.
  XSync(screen.dpy, False);
  Display* other = XOpenDisplay(nullptr);
  if (other == nullptr) {
    std::fprintf(stderr, "no second connection\n");
    std::_Exit(3);
  }
  XDestroyWindow(other, screen.win);
  XSync(other, False);  // gone before the fill reaches the server
  XCloseDisplay(other);
  XFillRectangle(screen.dpy, screen.win, screen.gcontext, 0, 0, 10, 10);
  screen.close_display(XScreen::Windows::kDestroyed);
  std::_Exit(0);
}

TEST_F(ErrorHandler, ADrawingQueuedIntoTheDestroyedWindowPassesWhileTheDisplayCloses) {
  EXPECT_EXIT(close_after_destruction(), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace korvan::x11test
