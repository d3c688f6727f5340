// The drawing operations called directly, in this process, on a display: kings with their
// marks at three scales, and the small operations that the move entry and the machine's turn
// use.  A king cannot be put on the board from the panel yet, hence this in-process test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <memory>

#include "frontend/geometry.h"
#include "frontend/x_screen.h"
#include "tests/x11/board_check.h"
#include "tests/x11/korvan_fixture.h"

namespace korvan::x11test {
namespace {

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    KORVAN_NEED_DISPLAY(server_);
    dpy_ = server_->dpy();
    setenv("DISPLAY", server_->name().c_str(), 1);
    screen_ = std::make_unique<XScreen>(game_);
    std::string error;
    ASSERT_TRUE(screen_->InitApplication(error)) << error;
    ASSERT_TRUE(wait_viewable(dpy_, screen_->win, kWait));
    // Draw only after the server has cleared the window for its first exposure.
    XEvent ev;
    bool exposed = false;
    for (int tries = 0; tries < 500 && !exposed; ++tries) {
      exposed = XCheckTypedWindowEvent(screen_->dpy, screen_->win, Expose, &ev);
      if (!exposed) usleep(10000);
    }
    ASSERT_TRUE(exposed);
    place_pieces();
  }
  void TearDown() override {
    if (screen_) screen_->close_display();
  }

  // White king, white man, black king, black man, and a white piece pending removal (69).
  void place_pieces() {
    std::memcpy(game_.board.adr_blanc, tabvid, kListSize);
    std::memcpy(game_.board.adr_noir, tabvid, kListSize);
    std::memcpy(game_.board.adr_blanc,
                "45\x1c"
                "031"
                "27E",
                9);
    std::memcpy(game_.board.adr_noir, "54Y96F", 6);
  }

  Image shown() {
    XSync(screen_->dpy, False);
    return grab_window(dpy_, screen_->win);
  }

  std::unique_ptr<XServer> server_;
  Display* dpy_ = nullptr;
  Game game_;
  std::unique_ptr<XScreen> screen_;
};

const std::vector<ShownPiece> kShown = {
    {5, 4, kMagenta, true}, {3, 0, kMagenta, false},
    {7, 2, kCyan, false},  // 69 shows as a black man
    {4, 5, kCyan, true},    {6, 9, kCyan, false},
};

TEST_F(Drawing, KingsShowTheirMarkInsideTheirDiscAtEveryScale) {
  for (float coef : {0.5f, 1.0f, 0.3f}) {
    SCOPED_TRACE(coef);
    screen_->coef = coef;
    XClearWindow(screen_->dpy, screen_->win);
    screen_->Affiche(screen_->win);
    const Image img = shown();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(check_board(dpy_, img, coef, kShown), "");
    img.save_png(screenshot_path("kings_coef_" + std::to_string(coef).substr(0, 3)));
  }
}

TEST_F(Drawing, SquaresDiscsAndMessages) {
  const Window w = screen_->win;
  screen_->coef = 1.0f;
  screen_->Affiche(w);
  screen_->CaseActive(w, 5, 4, 1);  // the chosen piece: red square, the piece drawn over it
  screen_->DessinePion(w, 5, 4);
  screen_->ModifiePion(w, 7, 2);  // a piece taken, awaiting removal
  screen_->EffacePion(w, 6, 9);   // a piece removed
  screen_->DessinePion(w, 1, 4);  // an empty square: nothing drawn
  screen_->Ecrit(w, "Incorrect !!!         ");
  Image img = shown();
  const int sx = square_origin(1.0f, 5), sy = square_origin(1.0f, 4);
  EXPECT_EQ(img.at(sx, sy), kRed);
  EXPECT_EQ(img.at(sx + 37, sy + 37), kRed);
  EXPECT_EQ(img.at(disc_origin(1.0f, 5) + 16, disc_origin(1.0f, 4) + 4), kMagenta);
  EXPECT_EQ(img.at(disc_origin(1.0f, 7) + 16, disc_origin(1.0f, 2) + 16), kGrey);
  EXPECT_EQ(img.at(disc_origin(1.0f, 6) + 16, disc_origin(1.0f, 9) + 16), kBlack);
  EXPECT_EQ(img.at(disc_origin(1.0f, 1) + 16, disc_origin(1.0f, 4) + 16), kBlack);
  EXPECT_EQ(check_text(dpy_, img, 440, 41, "Incorrect !!!", kRed), "");

  for (int e : {0, 2, -1}) {
    screen_->CaseActive(w, 5, 4, e);
    EXPECT_EQ(shown().at(sx + 1, sy + 1), kBlack) << "e " << e;
    screen_->CaseActive(w, 5, 4, 1);
  }
  screen_->Ecrit(w, kBlankMessage);
  img = shown();
  for (int y = kStripY; y < kStripY + kStripHeight; ++y)
    for (int x = kStripX; x < kStripX + kStripWidth; ++x)
      ASSERT_EQ(img.at(x, y), kWhite) << x << ", " << y;
}

}  // namespace
}  // namespace korvan::x11test
