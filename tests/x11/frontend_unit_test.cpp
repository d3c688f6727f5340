// The screen model, the scale rule and the hit areas, without a display.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/geometry.h"
#include "frontend/panel.h"

namespace korvan {
namespace {

// One row per scale coefficient: the sizes and the ten origins that each geometry function must
// return at that coef.
struct Scale {
  float coef;
  int square_side, disc_size, king_size, board, frame;
  std::vector<int> squares, discs, kings;  // origins for k = 0 .. 9 (kings: empty = not checked)
};

// Builds ten evenly spaced origins: steps(30, 19) gives 30, 49, 68 ... 201.
std::vector<int> steps(int first, int step) {
  std::vector<int> v;
  for (int k = 0; k < 10; ++k) v.push_back(first + step * k);
  return v;
}

// At 1.0 the frame is expected one pixel wider than the board (381 against 380), while at 0.5 and
// 0.3 the two are equal. The king origins are skipped at 0.3.
TEST(ScreenModel, OriginsAndSizesAtEachScale) {
  const Scale scales[] = {
      {0.5f, 19, 16, 5, 190, 190, steps(30, 19), steps(31, 19), steps(37, 19)},
      {1.0f, 38, 32, 10, 380, 381, steps(30, 38), steps(33, 38), steps(44, 38)},
      // 0.3 is not exact in single precision: the steps are 11 or 12.
      {0.3f,
       11,
       9,
       3,
       114,
       114,
       {30, 41, 52, 64, 75, 87, 98, 109, 121, 132},
       {30, 42, 53, 65, 76, 87, 99, 110, 122, 133},
       {}},
  };
  for (const Scale& s : scales) {
    SCOPED_TRACE(s.coef);
    EXPECT_EQ(square_side(s.coef), s.square_side);
    EXPECT_EQ(disc_size(s.coef), s.disc_size);
    EXPECT_EQ(king_size(s.coef), s.king_size);
    EXPECT_EQ(board_side(s.coef), s.board);
    EXPECT_EQ(frame_side(s.coef), s.frame);
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(square_origin(s.coef, k), s.squares[k]) << "k " << k;
      EXPECT_EQ(disc_origin(s.coef, k), s.discs[k]) << "k " << k;
      if (!s.kings.empty()) {
        EXPECT_EQ(king_origin(s.coef, k), s.kings[k]) << "k " << k;
      }
    }
  }
}

// The data follow the smaller of width / 640 and height / 480, held between 0.3 and 1.0. For
// example, 640 x 240 gives 0.5 from the height, 480 x 480 gives 0.75 from the width, and 150 x 120
// falls below the floor and gives 0.3.
TEST(ScreenModel, ScaleFollowsTheSmallerRatioWithinLimits) {
  struct Case {
    int width, height;
    float coef;
  };
  const Case cases[] = {
      {640, 480, 1.0f}, {1280, 960, 1.0f}, {3000, 2000, 1.0f}, {150, 120, 0.3f},
      {192, 144, 0.3f}, {640, 240, 0.5f},  {320, 480, 0.5f},   {480, 480, 0.75f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(coef_for_size(c.width, c.height), c.coef) << c.width << " x " << c.height;
}

// Each rejected entry breaks one of its first two characters. ':' and '/' sit just after and
// before the digits in ASCII, so they probe both bounds.
TEST(ScreenModel, ListEntriesNameSquaresOnlyByTwoDigits) {
  EXPECT_TRUE(entry_names_square("01D"));
  EXPECT_TRUE(entry_names_square("99l"));
  for (const char* bad : {"  D", "0 E", ":0E", "/9E", "9:0"})
    EXPECT_FALSE(entry_names_square(bad)) << bad;
}

// Channels are 16-bit, 0 to 65535. A light grey of 51200 on every channel still counts as nearer
// to white.
TEST(ScreenModel, FailedColourFallsBackOnTheNearerOfBlackAndWhite) {
  EXPECT_TRUE(nearer_to_white(65535, 65535, 0));      // yellow
  EXPECT_TRUE(nearer_to_white(51200, 51200, 51200));  // grey
  EXPECT_TRUE(nearer_to_white(0, 65535, 65535));      // cyan
  EXPECT_FALSE(nearer_to_white(65535, 0, 0));         // red
  EXPECT_FALSE(nearer_to_white(0, 0, 0));
}

// Edges are inclusive. Debut covers x 441 to 499 and y 51 to 89, so x 440, x 500 and y 50 all hit
// nothing. Fin starts again at 521.
TEST(Panel, HitAreasAreInclusiveAndTheGapsHitNothing) {
  struct Case {
    int x, y;
    PanelCommand command;
  };
  using C = PanelCommand;
  const Case cases[] = {
      {440, 60, C::kNone},     {441, 51, C::kDebut},   {499, 89, C::kDebut},
      {441, 50, C::kNone},     {500, 60, C::kNone},    {521, 51, C::kFin},
      {579, 89, C::kFin},      {580, 60, C::kNone},    {468, 121, C::kLevel1},
      {469, 149, C::kLevel2},  {524, 130, C::kLevel3}, {525, 130, C::kLevel4},
      {579, 130, C::kLevel5},  {500, 120, C::kNone},   {509, 181, C::kPose},
      {510, 190, C::kNone},    {511, 209, C::kOk},     {441, 221, C::kJoue},
      {579, 259, C::kRecule},  {499, 271, C::kSave},   {521, 309, C::kRestore},
      {441, 321, C::kApropos}, {579, 359, C::kAide},   {441, 371, C::kRegles},
      {579, 409, C::kRegles},  {500, 410, C::kNone},   {510, 365, C::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(panel_command_at(c.x, c.y), c.command) << c.x << ", " << c.y;
}

// The same point (256, 431) is Suite in the first rules window and Debut in the second, so the
// result depends on the window as well as the position.
TEST(Panel, TextWindowButtons) {
  using W = TextWindow;
  using B = TextButton;
  struct Case {
    W window;
    int x, y;
    B button;
  };
  const Case cases[] = {
      {W::kApropos, 81, 121, B::kOk},     {W::kApropos, 129, 149, B::kOk},
      {W::kApropos, 80, 130, B::kNone},   {W::kApropos, 100, 150, B::kNone},
      {W::kAide, 196, 381, B::kOk},       {W::kAide, 244, 409, B::kOk},
      {W::kAide, 256, 390, B::kNone},     {W::kRegles1, 200, 440, B::kOk},
      {W::kRegles1, 256, 431, B::kSuite}, {W::kRegles1, 304, 459, B::kSuite},
      {W::kRegles2, 256, 431, B::kDebut}, {W::kRegles2, 250, 440, B::kNone},
      {W::kRegles2, 305, 440, B::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text_button_at(c.window, c.x, c.y), c.button) << c.x << ", " << c.y;
}

}  // namespace
}  // namespace korvan
