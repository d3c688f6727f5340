// The human's move on the game's state, leg by leg: crowning where the move ends, the pieces
// taken kept marked until the end and then removed together.
#include <gtest/gtest.h>

#include <string>

#include "board/game.h"
#include "tests/support/human_move.h"
#include "tests/support/long_captures.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

Game game_with(const std::string& pieces) {
  Game g;
  g.board = test::from_squares(pieces);
  g.board.init_damier();
  g.flag = 0;
  return g;
}

TEST(HumanLeg, AManIsCrownedOnlyWhereItsMoveEnds) {
  const struct {
    const char* why;
    const char* pieces;
    const char* legs;
    const char* last;
    bool king;
  } cases[] = {
      {"a plain step onto row 0", "b12", "12 01", "01", true},
      {"a capture whose last leg ends on row 0", "b23 w12", "23 01", "01", true},
      {"a capture that only passes row 0", "b25 w14 w12", "25 03 21", "21", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Game g = game_with(c.pieces);
    const test::EnteredMove m = test::enter_move(g, c.legs);
    EXPECT_TRUE(m.complete);
    const int code = g.board.tab_pion[sq_index(c.last)];
    EXPECT_TRUE(is_black(code));
    EXPECT_EQ(is_black_king(code), c.king);
    EXPECT_EQ(g.board.adr_noir[2], code);
  }
}

TEST(HumanLeg, PiecesTakenStayMarkedUntilTheMoveEndsThenGoTogether) {
  Game g = game_with("b25 w14 w12 w01");
  ASSERT_EQ(g.check("25", "03", 0), 0);
  g.play_leg([](char) {});
  ASSERT_TRUE(g.end_leg("03"));  // must take 12 as well, and is no king for it
  EXPECT_EQ(g.flag, 2);
  EXPECT_EQ(g.zsv, 0);
  EXPECT_EQ(g.board.tab_pion[sq_index("14")], kBlackMark);
  EXPECT_EQ(g.board.adr_noir[2], 'E');
  ASSERT_EQ(g.check("03", "21", 0), 0);
  g.play_leg([](char) {});
  ASSERT_FALSE(g.end_leg("21"));
  EXPECT_STREQ(g.temp, "01");
  int squares[kMaxTaken];
  ASSERT_EQ(g.remove_taken(squares), 2);
  EXPECT_EQ(squares[0], 14);
  EXPECT_EQ(squares[1], 12);
  EXPECT_EQ(test::to_picture(g.board), test::to_picture(test::from_squares("w01 b21")));
  EXPECT_EQ(std::string(g.board.adr_blanc, 9), "14D12D012");
  EXPECT_EQ(g.ctrtemp, 0);
}

// A king takes 19 of twenty white men in 19 legs, each checked from the square where the leg
// before it ended: all the pieces taken are noted and go together at the end, the twentieth
// stays.
TEST(HumanLeg, NineteenLegsTakeNineteenPieces) {
  Game g = game_with(test::long_capture(test::kLongCaptures[2], false));
  const test::EnteredMove m =
      test::enter_move(g, "30 52 74 96 69 47 65 92 70 52 25 47 29 07 25 03 21 43 65 87");
  EXPECT_EQ(m.legs, 19);
  EXPECT_TRUE(m.complete);
  EXPECT_EQ(test::to_picture(g.board), test::to_picture(test::from_squares("w90 B87")));
  EXPECT_EQ(g.ctrtemp, 0);
  EXPECT_STREQ(g.temp, "");
}

}  // namespace
}  // namespace korvan
