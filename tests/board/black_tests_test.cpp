/*
 * Tests the black probes of BoardState, called directly or through kBlackManTests and
 * kBlackKingTests, which are tables of member pointers indexed by direction. Each probe takes a
 * square text and returns 0 when there is no move. It returns 1 for a step or slide, with one "D"
 * leg per square written to str. It returns 9 for a capture: str then starts with the taken
 * piece's code and that square is set to kBlackMark. Handing that code to remet_b restores the
 * position. From the tables, direction 3 goes to row-1 col-1, direction 4 to row-1 col+1, and
 * direction 1 to row+1 col+1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/board_state.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_picture;

// The direction indexes the table as given, with no range check, so it must be one the table
// holds.
int man_test(BoardState& s, int d, const char* sq) {
  return (s.*kBlackManTests[d])(sq);
}
int king_test(BoardState& s, int d, const char* sq) {
  return (s.*kBlackKingTests[d])(sq);
}

// Direction 0 looks up the same probe as direction 1, so a lookup with 0 still finds a valid
// pointer.
TEST(BlackTests, TablesRepeatDirectionOneAtIndexZero) {
  EXPECT_EQ(kBlackManTests[0], kBlackManTests[1]);
  EXPECT_EQ(kBlackKingTests[0], kBlackKingTests[1]);
}

struct ManCase {
  const char* name;
  const char* pieces;  // "b54 w43": kind and square, slots in order
  const char* sq;
  int dir;
  int result;
  const char* step;  // str afterwards ("?" = unchanged)
  int marked;        // square that must now hold 69, or -1
};

// In a capture row the leading "0" only fills the place of the taken piece's code. For example
// "05432" means from 54, over 43, landing on 32.
const ManCase kManCases[] = {
    {"forward step 3", "b54", "54", 3, 1, "D5443", -1},
    {"forward step 4", "b54", "54", 4, 1, "D5445", -1},
    {"no backward step 1", "b54", "54", 1, 0, "?", -1},
    {"no backward step 2", "b54", "54", 2, 0, "?", -1},
    {"capture forward", "b54 w43", "54", 3, 9, "05432", 43},
    {"capture backward", "b54 w65", "54", 1, 9, "05476", 65},
    {"white piece on the edge cannot be taken", "b87 w98", "87", 1, 0, "?", -1},
};

TEST(BlackTests, ManTests) {
  for (const ManCase& c : kManCases) {
    BoardState s = test::from_squares(c.pieces);
    std::strcpy(s.str, "?");
    const BoardState before = s;
    EXPECT_EQ(man_test(s, c.dir, c.sq), c.result) << c.name;
    std::string want = c.step;
    // Swaps the placeholder for the code that stood on the taken square before the probe.
    if (c.result == 9) want[0] = static_cast<char>(before.tab_pion[c.marked]);
    EXPECT_EQ(std::string(s.str), want) << c.name;
    // Only the taken square may change. A step or a refusal leaves every cell as it was.
    for (int i = 0; i < 100; ++i)
      EXPECT_EQ(s.tab_pion[i], i == c.marked ? kBlackMark : before.tab_pion[i])
          << c.name << " " << i;
    if (c.result == 9) {
      // The code put in str[0] is enough to restore the taken piece on its square.
      s.remet_b(s.str[0]);
      EXPECT_TRUE(test::same_position(before, s)) << c.name;
    }
  }
}

TEST(BlackTests, ManOnRowZeroAndBlockedLandings) {
  BoardState s = from_picture(
      " . b . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . w . . ."
      ". . b . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . ");
  // The man on 03 stands on row 0 and has no square ahead, so both forward directions give 0.
  EXPECT_EQ(s.evdp1ng3("03"), 0);
  EXPECT_EQ(s.evdp1ng4("03"), 0);
  // 54 -> capture of 43 needs 32 empty: put a mark, a black piece, a second white piece there.
  for (int blocker : {kBlackMark, kBlackManBase + 5, kWhiteManBase + 5}) {
    // Each of these blockers on 32 refuses the capture, and 43 keeps its code instead of taking
    // the mark.
    s.tab_pion[32] = blocker;
    EXPECT_EQ(s.evdp1ng3("54"), 0) << blocker;
    EXPECT_EQ(s.tab_pion[43], kWhiteManBase);
  }
}

TEST(BlackTests, KingSlideOnAnEmptyDiagonal) {
  BoardState s = from_picture(
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      "B . . . . ");
  // From 90 the slide crosses the long diagonal square by square, each leg starting where the one
  // before ended, until it reaches 09.
  EXPECT_EQ(king_test(s, 4, "90"), 1);
  EXPECT_STREQ(s.str, "D9081D8172D7263D6354D5445D4536D3627D2718D1809");
  // A refusal empties str rather than leaving its old text.
  EXPECT_EQ(king_test(s, 3, "90"), 0);  // corner, towards the outside
  EXPECT_STREQ(s.str, "");
  EXPECT_EQ(king_test(s, 2, "90"), 0);
  EXPECT_STREQ(s.str, "");
}

TEST(BlackTests, KingCapturesAtADistance) {
  BoardState s = from_picture(
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . w . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      "B . . . . ");
  const BoardState before = s;
  EXPECT_EQ(king_test(s, 4, "90"), 9);
  // Only the first landing square, 45, is named, though 36 and the squares past it are empty too.
  EXPECT_EQ(std::string(s.str), std::string(1, char(kWhiteManBase)) + "9045");
  for (int i = 0; i < 100; ++i) EXPECT_EQ(s.tab_pion[i], i == 54 ? kBlackMark : before.tab_pion[i]);
  s.remet_b(s.str[0]);
  EXPECT_TRUE(test::same_position(before, s));
}

TEST(BlackTests, KingStopsBeforeABlockedPiece) {
  // White man on 54 with a black man right behind it on 45: the slide ends before 54.
  BoardState s = from_picture(
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . b . ."
      ". . w . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      "B . . . . ");
  // The white man on 54 cannot be taken with 45 occupied, so the slide stops on 63 after three
  // legs.
  EXPECT_EQ(king_test(s, 4, "90"), 1);
  EXPECT_STREQ(s.str, "D9081D8172D7263");
  // Neighbour at once a blocked white piece: 0 and an empty text.
  EXPECT_EQ(king_test(s, 4, "63"), 0);
  EXPECT_STREQ(s.str, "");
}

TEST(BlackTests, Probe) {
  BoardState s = from_picture(
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . w . . "
      " . B . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . ");
  std::strcpy(s.str, "?");
  // Unlike the king tests, a refused single-square probe leaves str as it was ("?").
  EXPECT_EQ(s.evadp1nd(4, "63"), 0);  // occupied
  EXPECT_STREQ(s.str, "?");
  // 52 is empty, so the one-square probe writes a single leg.
  EXPECT_EQ(s.evadp1bd(3, "63"), 1);
  EXPECT_STREQ(s.str, "D6352");
  EXPECT_EQ(s.evadp1nd(3, "90"), 0);  // off the board
}

}  // namespace
}  // namespace korvan
