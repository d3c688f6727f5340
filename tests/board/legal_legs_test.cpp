// The legs that check accepts, against the rules of international draughts worked out by hand.
// Squares are the standard numbers 1..50; black (this program's human) starts on 31..50 and
// moves up.  A leg is the first part of a legal move that the human clicks: a man's step or
// jump, a king's slide, or a king's capture up to the square where it stops before the next
// capture.  A king that goes on straight ahead after a capture is offered the nearest landing
// square only.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "board/game.h"
#include "tests/board/search_rows.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::square;
using Legs = std::set<std::pair<int, int>>;

// Tries every dark arrival square from every black piece (or from `only` alone).
Legs accepted_legs(Game& g, int only = 0) {
  const BoardState before = g.board;
  Legs legs;
  for (int dep = 1; dep <= 50; ++dep) {
    if (only != 0 && dep != only) continue;
    const std::string d = square(dep);
    if (!is_black(g.board.tab_pion[sq_index(d.c_str())])) continue;
    for (int arr = 1; arr <= 50; ++arr)
      if (g.check(d.c_str(), square(arr).c_str(), 0) == 0) legs.insert({dep, arr});
  }
  EXPECT_TRUE(test::same_position(before, g.board));
  return legs;
}

// Plays an accepted leg as the move entry does: each step moved, each piece taken marked.
void play(Game& g, int dep, int arr) {
  ASSERT_EQ(g.check(square(dep).c_str(), square(arr).c_str(), 0), 0);
  for (const char* s = g.bestdepl; *s != '\0'; s += kStepLen) {
    g.board.depl_n(s + 1, s + 3);
    if (s[0] != kEmptyCode) g.board.sup2_bla(s[0]);
  }
  if (g.eva == 9) g.flag = 2;
}

int slot_on(const Game& g, int n) {
  return black_slot(g.board.tab_pion[sq_index(square(n).c_str())]);
}

Game game(const std::string& white, const std::string& black) {
  Game g;
  g.board = test::from_numbers(white, black);
  g.flag = 0;
  return g;
}

TEST(LegalLegs, StartPosition) {
  Game g = game("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
                "31,32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47,48,49,50");
  EXPECT_EQ(accepted_legs(g), (Legs{{31, 26},
                                    {31, 27},
                                    {32, 27},
                                    {32, 28},
                                    {33, 28},
                                    {33, 29},
                                    {34, 29},
                                    {34, 30},
                                    {35, 30}}));
}

TEST(LegalLegs, KingSlidesAndManSteps) {
  // No capture anywhere: the king on 28 reaches every empty square of its diagonals, up to
  // its own men on 46 and 50.
  Game g = game("4", "K28,46,50");
  EXPECT_EQ(accepted_legs(g), (Legs{{28, 33},
                                    {28, 39},
                                    {28, 44},
                                    {28, 32},
                                    {28, 37},
                                    {28, 41},
                                    {28, 22},
                                    {28, 17},
                                    {28, 11},
                                    {28, 6},
                                    {28, 23},
                                    {28, 19},
                                    {28, 14},
                                    {28, 10},
                                    {28, 5},
                                    {46, 41},
                                    {50, 44},
                                    {50, 45}}));
}

TEST(LegalLegs, ManCapturesBackwardsWhenItMust) {
  Game g = game("33", "28,45");
  EXPECT_EQ(accepted_legs(g), (Legs{{28, 39}}));
}

TEST(LegalLegs, NoPieceIsJumpedTwice) {
  // 37 goes round 32, 22, 21, 31 either way, back to 37, and then over 42 to 48: five.  It may
  // not jump 32 or 31 a second time.  47 takes three (42, 32, then 21, 22 or 31) and 50 one.
  Game g = game("32,22,21,31,42,44", "37,47,50");
  EXPECT_EQ(accepted_legs(g), (Legs{{37, 28}, {37, 26}}));
}

TEST(LegalLegs, KingsCountLikeMen) {
  // 46 can take the king on 41 (one piece); 48 takes the men 43 and 34, 32 the kings 27 and
  // 17: two each, so both must be played and 46's capture is not allowed.
  Game g = game("K41,43,34,K27,K17", "46,48,32");
  EXPECT_EQ(accepted_legs(g), (Legs{{48, 39}, {32, 21}}));
}

TEST(LegalLegs, NoCrowningOnThePassage) {
  // 12 takes 8 landing on 3, on the far row, and must go on over 9 to 14 as a man: a king
  // could also stop on 20 or 25.
  Game g = game("8,9", "12");
  EXPECT_EQ(accepted_legs(g), (Legs{{12, 3}}));
  play(g, 12, 3);
  EXPECT_EQ(g.chkpris(slot_on(g, 3)), 9);
  EXPECT_EQ(accepted_legs(g, 3), (Legs{{3, 14}}));
  play(g, 3, 14);
  EXPECT_EQ(g.chkpris(slot_on(g, 14)), 1);  // 9 is still there, pending: no further capture
}

TEST(LegalLegs, FlyingKingLandsAnywhereBeyond) {
  Game g = game("32", "K46,50");
  EXPECT_EQ(accepted_legs(g), (Legs{{46, 28}, {46, 23}, {46, 19}, {46, 14}, {46, 10}, {46, 5}}));
}

TEST(LegalLegs, FlyingKingStopsWhereTheCaptureGoesOn) {
  // Of the squares beyond 32, only 19 leads on, over 13 to 8.
  Game g = game("32,13", "K46,50");
  EXPECT_EQ(accepted_legs(g), (Legs{{46, 19}}));
  EXPECT_EQ(g.check(square(46).c_str(), square(28).c_str(), 0), 5);
}

TEST(LegalLegs, LongKingSequenceWithTakenPiecesStaying) {
  // 46 takes 37, then either from 32 over 43 to 49 and over 40 to 35, or from 28 over 33 and
  // then over 43 (to 48) or over 40 (from 44, to 35): three pieces.  Were 37 lifted at once,
  // the king on 48 would go on over 31: since 37 still stands, 31 is never taken.
  Game g = game("37,33,43,31,40", "K46");
  EXPECT_EQ(accepted_legs(g), (Legs{{46, 32}, {46, 28}}));
  play(g, 46, 28);
  EXPECT_EQ(accepted_legs(g, 28), (Legs{{28, 39}, {28, 44}}));
  play(g, 28, 39);
  EXPECT_EQ(accepted_legs(g, 39), (Legs{{39, 48}}));
  play(g, 39, 48);
  EXPECT_EQ(g.chkpris(slot_on(g, 48)), 1);
}

}  // namespace
}  // namespace korvan
