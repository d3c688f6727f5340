#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game.h"
#include "tests/board/search_rows.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::briefs;

struct Case {
  const char* name;
  std::string pieces;  // "b54 w43": kind and square, slots in list order
  const char* square;
  int dir;
  std::vector<std::string> rows;
  int nbre_prise;
  int eva;
};

const Case kCases[] = {
    {"two forward steps, direction 3 first", "b54", "54", 0, {"54-43", "54-45"}, 0, 0},
    {"direction 4 given and blocked there: nothing, though 3 has a step",
     "b54 w45 b36",
     "54",
     4,
     {},
     0,
     0},
    {"direction 1 given, nothing to take backwards", "b54", "54", 1, {}, 0, 0},
    {"a capture drops the step before it", "b54 w45", "54", 0, {"54x36"}, 1, 9},
    {"a double capture beats singles in directions 1 and 3",
     "b54 w65 w43 w45 w25",
     "54",
     0,
     {"54x36"},
     2,
     9},
    {"two doubles with one first jump give two equal rows",
     "b54 w45 w25 w47",
     "54",
     0,
     {"54x36", "54x36"},
     2,
     9},
    {"backward capture", "b54 w63", "54", 0, {"54x72"}, 1, 9},
    {"white king taken like a man; nothing behind the edge piece",
     "b54 W43 w45 b36 b87 w98",
     "54",
     0,
     {"54x32"},
     1,
     9},
    // Round a ring of four: both ways back to the man's own square, no piece jumped twice.
    {"sequence ending on its own square", "b72 w63 w43 w41 w61", "72", 0, {"72x50", "72x54"}, 4, 9},
    {"the same, direction 3 given", "b72 w63 w43 w41 w61", "72", 3, {"72x50"}, 4, 9},
    // Over 18 sequences of eleven captures, the first 18 of them begin in direction 1.
    {"18 rows at most", "b32" + test::lattice_whites(), "32", 0,
     std::vector<std::string>(18, "32x54"), 11, 9},
    // Sixteen captures in each direction, by many orders: one row for each direction.
    {"sixteen captures",
     "b74" + test::lattice_whites(),
     "74",
     0,
     {"74x96", "74x92", "74x52", "74x56"},
     16,
     9},
};

TEST(Chkdepn, Cases) {
  for (const Case& c : kCases) {
    Game g;
    g.board = test::from_squares(c.pieces);
    const BoardState before = g.board;
    const int count = g.chkdepn(c.square, c.dir);
    EXPECT_EQ(briefs(g, count), c.rows) << c.name;
    EXPECT_EQ(g.nbre_prise, c.nbre_prise) << c.name;
    EXPECT_EQ(g.eva, c.eva) << c.name;
    EXPECT_TRUE(test::rows_well_formed(g, count, before)) << c.name;
    EXPECT_TRUE(test::same_position(before, g.board)) << c.name << "\n"
                                                      << test::to_picture(g.board);
  }
}

TEST(Chkdepn, PendingMarkBlocksLikeATakenPiece) {
  // 43 is a white piece already taken in the human's unfinished sequence.
  Game g;
  g.board = test::from_squares("b54 w45 w43");
  g.board.sup2_bla(g.board.tab_pion[43]);
  const BoardState before = g.board;
  EXPECT_EQ(briefs(g, g.chkdepn("54", 0)), std::vector<std::string>{"54x36"});
  EXPECT_TRUE(test::same_position(before, g.board));
}

TEST(Chkdepn, ScratchRowTakesTheUncountedSequences) {
  // The sequences of directions 2 and 4 come after 18 counted rows of direction 1: they pass
  // through the scratch row, which ends holding the last one, and nothing is written beyond.
  Game g;
  g.board = test::from_squares("b32" + test::lattice_whites());
  ASSERT_EQ(g.chkdepn("32", 0), kCountedRows);
  EXPECT_EQ(test::brief(g.depl[kCountedRows]), "32x14");
}

TEST(Chkdepn, RowsCarryTheTakenPiecesCode) {
  Game g;
  g.board = test::from_squares("b54 w43 W45");
  ASSERT_EQ(g.chkdepn("54", 0), 2);
  EXPECT_EQ(std::string(g.depl[0]), std::string(1, char(kWhiteManBase)) + "5432");
  EXPECT_EQ(std::string(g.depl[1]), std::string(1, char(kWhiteKingBase + 1)) + "5436");
}

}  // namespace
}  // namespace korvan
