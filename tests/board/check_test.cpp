#include <gtest/gtest.h>

#include <string>

#include "board/game.h"
#include "tests/board/search_rows.h"
#include "tests/support/long_captures.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

struct CheckCase {
  const char* name;
  const char* pieces;  // "b54 w43": kind and square, slots in list order
  const char* dep;
  const char* arr;
  int flag;
  int result;
  const char* leg;  // brief of bestdepl when accepted
};

// Each refusal comes from the first test in check's order that fails.
const CheckCase kCheckCases[] = {
    {"empty square chosen", "b54", "43", "32", 0, 1, ""},
    {"white piece chosen", "b54 w43", "43", "54", 0, 1, ""},
    {"arrival on the chosen square", "b54", "54", "54", 0, 1, ""},
    {"arrival on the same row", "b54", "54", "52", 0, 1, ""},
    {"arrival on the same column", "b54", "54", "34", 0, 1, ""},
    {"no move that way: a man does not step back", "b54", "54", "65", 0, 2, ""},
    {"no move that way comes before another piece's capture", "b54 b98 w87", "54", "65", 0, 2, ""},
    {"no move that way comes before the same piece's capture elsewhere", "b54 w45", "54", "65", 0,
     2, ""},
    {"king boxed in", "B54 b43 b45 b63 b65", "54", "32", 0, 2, ""},
    {"the same piece takes more another way", "b54 w45", "54", "43", 0, 3, ""},
    {"that comes before another piece taking more still", "b54 w45 b98 w87 w67", "54", "43", 0, 3,
     ""},
    {"the same piece takes more another way, also in a sequence", "b54 w45 w43 w21", "54", "36", 2,
     3, ""},
    {"another piece can take", "b54 b98 w87", "54", "43", 0, 4, ""},
    {"another piece can take, before the arrival is looked at", "b54 b98 w87", "54", "32", 0, 4,
     ""},
    {"in a sequence other pieces are not compared", "b54 w45 b98 w87 w67", "54", "36", 2, 0,
     "54x36"},
    {"no leg ends on the arrival", "b54", "54", "32", 0, 5, ""},
    {"arrival off the diagonal", "b54", "54", "21", 0, 5, ""},
    {"plain step", "b54", "54", "43", 0, 0, "54-43"},
    {"capture leg", "b54 w43", "54", "32", 0, 0, "54x32"},
    {"king capture, the landing square clicked", "B54 w43", "54", "21", 0, 0, "54x21"},
};

TEST(Check, ResultCodes) {
  for (const CheckCase& c : kCheckCases) {
    Game g;
    g.board = test::from_squares(c.pieces);
    g.flag = c.flag;
    std::strcpy(g.bestdepl, "untouched");
    const BoardState before = g.board;
    EXPECT_EQ(g.check(c.dep, c.arr, 0), c.result) << c.name;
    EXPECT_EQ(c.result == 0 ? test::brief(g.bestdepl) : std::string(g.bestdepl),
              c.result == 0 ? c.leg : "untouched")
        << c.name;
    EXPECT_TRUE(test::same_position(before, g.board)) << c.name;
  }
}

TEST(Check, PendingMarkChosenIsNoBlackPiece) {
  // The mark 69 is also the code of black slot 0 (the man on 54): no entry names 43 with it.
  Game g;
  g.board = test::from_squares("b54 w43");
  g.flag = 2;
  g.board.sup2_bla(g.board.tab_pion[43]);
  ASSERT_EQ(g.board.tab_pion[43], g.board.tab_pion[54]);
  EXPECT_EQ(g.check("43", "32", 0), 1);
}

TEST(Check, AcceptedLegTextsAndWhatTheFinalSearchLeaves) {
  Game g;
  g.board = test::from_squares("B90");
  g.flag = 0;
  ASSERT_EQ(g.check("90", "63", 0), 0);
  EXPECT_STREQ(g.bestdepl, "D9081D8172D7263");
  EXPECT_EQ(g.eva, 0);

  g.board = test::from_squares("B54 w43 b98");
  ASSERT_EQ(g.check("54", "21", 0), 0);
  EXPECT_EQ(std::string(g.bestdepl), std::string(1, char(kWhiteManBase)) + "5432D3221");
  EXPECT_EQ(g.eva, 9);
  EXPECT_EQ(g.nbre_prise, 1);
}

// A black king of a set-up position that can take more than 16 white pieces: the first leg of a
// shorter capture is refused, though it leads to 16 pieces or more, as the same king takes more
// another way (3), and the first leg of the longest capture is accepted.
TEST(Check, OnlyTheLongestCapturePastSixteenPieces) {
  for (const test::LongCapture& c : test::kLongCaptures) {
    SCOPED_TRACE(test::long_capture(c, false));
    Game g;
    g.board = test::from_squares(test::long_capture(c, false));
    g.flag = 0;
    const BoardState before = g.board;
    EXPECT_EQ(g.check(c.king, c.shorter, 0), 3);
    ASSERT_EQ(g.check(c.king, c.leg, 0), 0);
    EXPECT_EQ(test::brief(g.bestdepl), std::string(c.king) + "x" + c.leg);
    EXPECT_EQ(g.nbre_prise, c.most);
    EXPECT_TRUE(test::same_position(before, g.board));
  }
}

struct PrisCase {
  const char* name;
  const char* pieces;
  int pending;  // square of a white piece marked as taken in the human's sequence, or -1
  int slot;
  int result;
};

const PrisCase kPrisCases[] = {
    {"man, white piece behind with room beyond", "b54 w65", -1, 0, 9},
    {"man, the pending mark behind instead", "b54 w65", 65, 0, 1},
    {"man, capture forward", "b54 w43", -1, 0, 9},
    {"man, white piece on the edge behind", "b81 w90", -1, 0, 1},
    {"man on row 0, nothing to take", "b03", -1, 0, 0},
    {"man on row 0, capture backwards", "b03 w14", -1, 0, 9},
    {"man blocked ahead, empty squares behind", "b54 b43 b45", -1, 0, 0},
    {"king boxed in by black pieces", "B54 b43 b45 b63 b65", -1, 0, 0},
    {"king next to white pieces with no room beyond", "B54 w43 w45 w63 w65 b32 b36 b72 b76", -1, 0,
     0},
    {"king, capture at a distance", "B90 w54", -1, 0, 9},
    {"king, a black piece behind the white one", "B90 w63 b54", -1, 0, 1},
    {"king, the pending mark on its diagonal", "B90 w63", 63, 0, 1},
    {"empty entry", "b54", -1, 3, 0},
};

TEST(Chkpris, Cases) {
  for (const PrisCase& c : kPrisCases) {
    Game g;
    g.board = test::from_squares(c.pieces);
    if (c.pending >= 0) g.board.sup2_bla(static_cast<char>(g.board.tab_pion[c.pending]));
    const BoardState before = g.board;
    EXPECT_EQ(g.chkpris(c.slot), c.result) << c.name;
    EXPECT_TRUE(test::same_position(before, g.board)) << c.name;
  }
}

}  // namespace
}  // namespace korvan
