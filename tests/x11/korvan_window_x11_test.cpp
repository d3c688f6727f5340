// The real program on a display: the board at three scales, the panel, the pieces of a new
// game, and quitting by "Fin", by the window manager's close request and by the window's
// destruction.
#include <gtest/gtest.h>

#include "frontend/geometry.h"
#include "tests/x11/board_check.h"
#include "tests/x11/korvan_fixture.h"

namespace korvan::x11test {
namespace {

constexpr int kDebutX = 470, kDebutY = 70;
constexpr int kFinX = 550, kFinY = 70;

// Polls until the window shows the board at this scale with these pieces.
::testing::AssertionResult board_shown(Display* dpy, Window w, float coef,
                                       const std::vector<ShownPiece>& pieces) {
  std::string err = "window not viewable";
  const int side = kBoardOrigin + frame_side(coef);
  for (int tries = 0; tries < 200; ++tries) {
    const Image img = grab(dpy, w, 0, 0, side, side);
    if (!img.empty() && (err = check_board(dpy, img, coef, pieces)).empty())
      return ::testing::AssertionSuccess();
    usleep(20000);
  }
  return ::testing::AssertionFailure() << "at coef " << coef << ": " << err;
}

bool all_of_colour(const Image& img, int x, int y, int w, int h, Rgb c) {
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px)
      if (img.at(px, py) != c) return false;
  return true;
}

struct Pixel {
  int x, y;
  Rgb colour;
};

// The first pixel of the list that the picture does not show in its colour; "" when none.
std::string pixels_differ(const Image& img, std::initializer_list<Pixel> pixels) {
  for (const Pixel& p : pixels)
    if (img.at(p.x, p.y) != p.colour)
      return "pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " +
             to_string(img.at(p.x, p.y)) + ", not " + to_string(p.colour);
  return "";
}

// The first difference between the picture and the panel of a new window; "" when none.
std::string panel_differs(Display* dpy, const Image& img) {
  // Frames: the corners of "  Début   " and of the problem box; their insides stay white.  The
  // level box: its band line, four separators, the grey cell of level 1, white cells.  The
  // problem box's separator.
  std::string wrong = pixels_differ(
      img, {{440, 50, kBlack},  {500, 90, kBlack},  {520, 50, kBlack},  {580, 90, kBlack},
            {440, 160, kBlack}, {580, 210, kBlack}, {440, 370, kBlack}, {580, 410, kBlack},
            {441, 51, kWhite},  {460, 120, kBlack}, {468, 125, kBlack}, {496, 149, kBlack},
            {524, 125, kBlack}, {552, 149, kBlack}, {467, 149, kGrey},  {468, 135, kBlack},
            {470, 122, kWhite}, {498, 122, kWhite}, {526, 122, kWhite}, {554, 122, kWhite},
            {510, 195, kBlack}});
  if (!wrong.empty()) return wrong;
  if (!all_of_colour(img, 441, 121, 13, 10, kGrey)) return "the cell of level 1 is not grey";
  if (!all_of_colour(img, 440, 30, 154, 14, kWhite)) return "the message strip is not empty";
  struct Label {
    int x, y;
    const char* text;
  };
  const Label labels[] = {
      {440, 77,
       "  D\xe9"
       "but   "},
      {520, 77, "  Fin     "},
      {475, 117, "  Niveau  "},
      {440, 142, "  1"},
      {552, 142, "  5"},
      {475, 177, " Probl\xe8me "},
      {440, 202, "  Pose    "},
      {520, 202, "   OK     "},
      {440, 247, "  Joue    "},
      {520, 247, " Recule   "},
      {440, 297, "  Save    "},
      {520, 297, " Restore  "},
      {442, 347, "A propos  "},
      {520, 347, "  Aide    "},
      {475, 397, "  R\xe8gles  "},
  };
  for (const Label& l : labels)
    if (!(wrong = check_text(dpy, img, l.x, l.y, l.text)).empty()) return wrong;
  return "";
}

// The panel is drawn after the board, and its labels last: the board shown does not say that
// the panel is.
TEST_F(KorvanWindow, StartsWithAnEmptyBoardAtHalfScaleAndTheWholePanel) {
  EXPECT_TRUE(board_shown(dpy_, win_, kStartCoef, {}));
  EXPECT_TRUE(window_shows(win_, [&](const Image& img) { return panel_differs(dpy_, img); }));
  EXPECT_EQ(grab_window(dpy_, win_).width(), 640);
  screenshot(win_, "main_empty");
}

TEST_F(KorvanWindow, NewGameShowsTheStartPosition) {
  click(dpy_, win_, kDebutX, kDebutY);
  EXPECT_TRUE(board_shown(dpy_, win_, kStartCoef, start_position()));
  screenshot(win_, "main_start_position");
}

TEST_F(KorvanWindow, ResizingRescalesTheBoardButNotThePanel) {
  click(dpy_, win_, kDebutX, kDebutY);
  ASSERT_TRUE(board_shown(dpy_, win_, kStartCoef, start_position()));
  struct Size {
    int width, height;
    float coef;
    const char* shot;
  };
  // A resize to the size the window has sends no ConfigureNotify, so the first one grows it.
  // 192 x 144 is the smallest window that shows the whole board at the smallest scale.
  for (const Size& s : {Size{1000, 700, 1.0f, "main_large"}, Size{192, 144, 0.3f, "main_coef_0.3"},
                        Size{640, 480, 1.0f, "main_coef_1"}, Size{640, 240, 0.5f, "main_coef_0.5"},
                        Size{150, 120, 0.3f, ""}}) {
    SCOPED_TRACE(s.shot);
    XResizeWindow(dpy_, win_, s.width, s.height);
    XSync(dpy_, False);
    if (*s.shot == '\0') {
      // Too small to show the whole board: its top-left squares are still those of 0.3.
      EXPECT_TRUE(wait_for_pixel(dpy_, win_, 41, 31, kBlack, kWait));
      EXPECT_TRUE(wait_for_pixel(dpy_, win_, 52, 31, kYellow, kWait));
      continue;
    }
    EXPECT_TRUE(board_shown(dpy_, win_, s.coef, start_position()));
    screenshot(win_, s.shot);
    if (s.width >= 640) {  // the panel keeps its place
      EXPECT_TRUE(window_shows(win_, [](const Image& img) {
        return pixels_differ(img, {{440, 50, kBlack}, {450, 125, kGrey}});
      }));
    }
  }
}

TEST_F(KorvanWindow, FinClosesTheDisplayAndExitsWithZero) {
  click(dpy_, win_, kFinX, kFinY);
  EXPECT_TRUE(ends_cleanly(kWait, "still running after Fin"));
}

// A window manager's close button sends the request; without it, the window manager kills the
// connection (status 1) or ignores the button.
TEST_F(KorvanWindow, TheWindowManagersCloseRequestQuitsLikeFin) {
  EXPECT_TRUE(takes_close_requests(dpy_, win_));
  send_close_request(dpy_, win_);
  EXPECT_TRUE(ends_cleanly(kWait, "still running after the close request"));
}

TEST_F(KorvanWindow, AMainWindowDestroyedFromOutsideEndsTheProgramWithZero) {
  XDestroyWindow(dpy_, win_);
  XSync(dpy_, False);
  EXPECT_TRUE(ends_cleanly(kWait, "still running without its window"));
}

}  // namespace
}  // namespace korvan::x11test
