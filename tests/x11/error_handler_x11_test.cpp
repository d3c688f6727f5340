// The program's X error handler lets pass only the errors that name its own windows (drawing
// still under way after another client destroyed them); an error on any other id is a slip and
// must still end the process with Xlib's report, also after a second InitApplication.  Each
// case runs in a child process, which Xlib's handler ends.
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

// Runs in the child: as the program starts (Xlib's handler in place, not the harness's), opens
// the screen `inits` times, makes the slip and waits for its error.  Returns only when the
// error was let pass.
void slip_after_init(int inits, Slip slip) {
  alarm(kChildSeconds);
  XSetErrorHandler(nullptr);
  Game game;
  XScreen screen(game);
  std::string error;
  for (int k = 0; k < inits; ++k) {
    if (k > 0) screen.close_display();
    if (!screen.InitApplication(error)) {
      std::fprintf(stderr, "InitApplication: %s\n", error.c_str());
      std::_Exit(2);
    }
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

}  // namespace
}  // namespace korvan::x11test
