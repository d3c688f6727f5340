#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game.h"
#include "tests/board/search_rows.h"
#include "tests/support/long_captures.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::briefs;

struct Case {
  const char* name;
  std::string pieces;  // "B54 w43": kind and square, slots in list order
  const char* square;
  int dir;
  std::vector<std::string> rows;
  int nbre_prise;
  int eva;
};

const Case kCases[] = {
    {"boxed in: no move", "B54 b43 b45 b63 b65", "54", 0, {}, 0, -1},
    {"alone in the corner: the long diagonal, farthest first",
     "B90",
     "90",
     0,
     {"90-09", "90-18", "90-27", "90-36", "90-45", "90-54", "90-63", "90-72", "90-81"},
     0,
     0},
    {"slides in directions 2 and 3, direction 2 first",
     "B29",
     "29",
     0,
     {"29-92", "29-83", "29-74", "29-65", "29-56", "29-47", "29-38", "29-07", "29-18"},
     0,
     0},
    {"a capture drops every slide; each square beyond, nearest first",
     "B54 w43",
     "54",
     0,
     {"54x32", "54x21", "54x10"},
     1,
     9},
    {"direction given: the slides that way only",
     "B54 w43",
     "54",
     1,
     {"54-98", "54-87", "54-76", "54-65"},
     0,
     0},
    {"a capture behind a blocked piece is none", "B90 w72 b63", "90", 0, {"90-81"}, 0, 0},
    // The second piece is taken straight on: only from the nearest landing square.
    {"two pieces on one diagonal", "B90 w72 w45", "90", 0, {"90x63"}, 2, 9},
    {"a turn from one landing square only", "B90 w72 w65", "90", 0, {"90x54"}, 2, 9},
    {"the same, direction given", "B90 w72 w65", "90", 4, {"90x54"}, 2, 9},
    // Round the king's own square: the last capture slides over it.
    {"over its own square", "B54 w45 w25 w23 w65", "54", 0, {"54x36"}, 4, 9},
    // Sixteen captures in each direction: one row for each.
    {"sixteen captures",
     "B74" + test::lattice_whites(),
     "74",
     0,
     {"74x96", "74x92", "74x52", "74x56"},
     16,
     9},
    // Past sixteen captures a first leg is listed once however many ways go on from it: here
    // more than 18 ways take nineteen.
    {"nineteen captures",
     test::long_capture(test::kLongCaptures[2], false),
     "30",
     0,
     {"30x52"},
     19,
     9},
    // Direction 2 leads to 16 at most; 25 and 03 beyond 36 lead to 17, each by more than 18
    // ways.  Were those of 25 listed one by one, they would fill the 18 rows and 03 would be
    // refused.
    {"seventeen captures by two landing squares of one first capture",
     "B69 w83 w61 w27 w41 w72 w21 w85 w18 w23 w65 w81 w38 w43 w87 w45 w67 w16 w63 w32 w36",
     "69",
     0,
     {"69x25", "69x03"},
     17,
     9},
};

TEST(Chkdepdn, Cases) {
  for (const Case& c : kCases) {
    Game g;
    g.board = test::from_squares(c.pieces);
    const BoardState before = g.board;
    const int count = g.chkdepdn(c.square, c.dir);
    EXPECT_EQ(briefs(g, count), c.rows) << c.name;
    EXPECT_EQ(g.nbre_prise, c.nbre_prise) << c.name;
    EXPECT_EQ(g.eva, c.eva) << c.name;
    EXPECT_TRUE(test::rows_well_formed(g, count, before)) << c.name;
    EXPECT_TRUE(test::same_position(before, g.board)) << c.name << "\n"
                                                      << test::to_picture(g.board);
  }
}

TEST(Chkdepdn, RowTexts) {
  Game g;
  g.board = test::from_squares("B90 w72 w65");
  ASSERT_EQ(g.chkdepdn("90", 0), 1);
  EXPECT_EQ(std::string(g.depl[0]), std::string(1, char(kWhiteManBase)) + "9063D6354");
  g.board = test::from_squares("B29");
  ASSERT_EQ(g.chkdepdn("29", 3), 2);
  EXPECT_STREQ(g.depl[0], "D2918D1807");
  EXPECT_STREQ(g.depl[1], "D2918");
}

TEST(Chkdepdn, TakenPiecesStayUntilTheEnd) {
  // 72 first, landing on 63 (then 85, 78: three) or on 54 (then 65 and 85, or 65 and 78:
  // three).  After 72, 65, 85 the king stands on 94, and the way on over 72's square towards
  // 61 stays shut: 72 is still on the board, so 61 is never taken.
  Game g;
  g.board = test::from_squares("B90 w72 w65 w85 w61 w78");
  const BoardState before = g.board;
  const int count = g.chkdepdn("90", 0);
  EXPECT_EQ(g.nbre_prise, 3);
  EXPECT_EQ(briefs(g, count), (std::vector<std::string>{"90x63", "90x54", "90x54"}));
  EXPECT_TRUE(test::same_position(before, g.board));
}

TEST(Chkdepdn, PendingMarkStopsASlide) {
  Game g;
  g.board = test::from_squares("B90 w72 w63");
  g.board.sup2_bla(g.board.tab_pion[72]);
  const BoardState before = g.board;
  EXPECT_EQ(briefs(g, g.chkdepdn("90", 0)), std::vector<std::string>{"90-81"});
  EXPECT_TRUE(test::same_position(before, g.board));
}

TEST(Chkdepdn, AtMost18Rows) {
  // From 98 on the lattice the only capture is 87, landing on 76 (65 stands behind it); the
  // sequences that take the most pieces from there are far more than 18.
  Game g;
  g.board = test::from_squares("B98" + test::lattice_whites());
  const BoardState before = g.board;
  const int count = g.chkdepdn("98", 0);
  EXPECT_EQ(briefs(g, count), std::vector<std::string>(kCountedRows, "98x76"));
  EXPECT_TRUE(test::rows_well_formed(g, count, before));
  EXPECT_TRUE(test::same_position(before, g.board));
}

}  // namespace
}  // namespace korvan
