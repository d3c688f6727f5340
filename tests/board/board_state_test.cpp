/*
 * Tests BoardState's two views of the board. tab_pion has 100 cells indexed row*10+col, with
 * pieces only where row+col is odd. adr_blanc and adr_noir each hold 20 slots of three characters:
 * two square digits and a code. init_damier rebuilds tab_pion from the lists. Moves, removals and
 * restorations must keep both views in step. A removed entry keeps its digits and gets the code
 * 'D', and the mark kBlackMark can stand in an entry as a pending capture.
 */
#include "board/board_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_picture;

const char* kSmall =
    " . . . . ."
    ". . . w . "
    " . . . . ."
    ". . . . . "
    " . W . . ."
    ". . b . . "
    " . . . . ."
    ". . . . . "
    " . . . B ."
    ". . . . . ";

TEST(BoardState, ProgramStartHasNoPiece) {
  BoardState s;
  // At program start every entry already names a square but holds 'D', so the board it builds is
  // empty.
  EXPECT_STREQ(s.adr_blanc, "01D03D05D07D09D10D12D14D16D18D21D23D25D27D29D30D32D34D36D38D");
  EXPECT_STREQ(s.adr_noir, "90D92D94D96D98D81D83D85D87D89D70D72D74D76D78D61D63D65D67D69D");
  EXPECT_EQ(s.adr_blanc[61], 0);
  EXPECT_EQ(s.adr_blanc[62], 0);
  s.init_damier();
  // Light squares hold 0 and dark squares kEmpty.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(s.tab_pion[i], (i / 10 + i % 10) % 2 ? kEmpty : 0);
}

TEST(BoardState, StartListsFollowTheSlotRule) {
  EXPECT_EQ(std::strlen(adr_blancini), 60u);
  EXPECT_EQ(std::strlen(adr_noirini), 60u);
  // Twenty slots of three characters each make 60.
  EXPECT_EQ(std::strlen(tabvid), 60u);
  int white = 0, black = 0;
  for (int row = 0; row < 10; ++row)
    for (int col = (row + 1) % 2; col < 10; col += 2) {
      if (row <= 3) {
        const char* e = adr_blancini + 3 * white;
        const std::string want{char('0' + row), char('0' + col), char(48 + white)};
        EXPECT_EQ(std::string(e, 3), want);
        ++white;
      }
    }
  // Black: slots 0-4 on row 9, 5-9 on row 8, ... each row from the left.
  for (int row = 9; row >= 6; --row)
    for (int col = (row + 1) % 2; col < 10; col += 2) {
      const char* e = adr_noirini + 3 * black;
      // Black codes are 69+slot, and slot 0 is the left corner of row 9, "90".
      const std::string want{char('0' + row), char('0' + col), char(69 + black)};
      EXPECT_EQ(std::string(e, 3), want);
      ++black;
    }
  EXPECT_EQ(white, 20);
  EXPECT_EQ(black, 20);
}

TEST(BoardState, InitDamierOverStartAndEmptyLists) {
  BoardState s;
  std::memcpy(s.adr_blanc, adr_blancini, kListSize);
  std::memcpy(s.adr_noir, adr_noirini, kListSize);
  s.init_damier();
  // The start lists put white codes 48 to 67 on rows 0 to 3 and black codes 69 to 88 on rows 6 to
  // 9, leaving rows 4 and 5 empty.
  for (int row = 0; row < 10; ++row)
    for (int col = (row + 1) % 2; col < 10; col += 2) {
      const int v = s.tab_pion[row * 10 + col];
      if (row <= 3)
        EXPECT_TRUE(v >= 48 && v <= 67);
      else if (row >= 6)
        EXPECT_TRUE(v >= 69 && v <= 88);
      else
        EXPECT_EQ(v, kEmpty);
    }
  std::memcpy(s.adr_blanc, tabvid, kListSize);
  std::memcpy(s.adr_noir, tabvid, kListSize);
  s.init_damier();
  for (int row = 0; row < 10; ++row)
    for (int col = (row + 1) % 2; col < 10; col += 2) EXPECT_EQ(s.tab_pion[row * 10 + col], kEmpty);
}

TEST(BoardState, InitDamierSkipsEntriesThatNameNoSquare) {
  BoardState s;
  std::memcpy(s.adr_blanc, adr_blancini, kListSize);
  std::memcpy(s.adr_noir, tabvid, kListSize);
  // ":1" is no square, so slot 0 is skipped and 01 stays empty, while slot 1 still lands on 03.
  s.adr_blanc[0] = ':';  // slot 0 "01" becomes ":1"
  s.adr_noir[3] = '9';   // slot 1 "  D" becomes "9 X" with a real code
  s.adr_noir[5] = 'X';
  s.init_damier();
  EXPECT_EQ(s.tab_pion[1], kEmpty);
  EXPECT_EQ(s.tab_pion[3], kWhiteManBase + 1);
  for (int i = 0; i < 100; ++i) {
    // The rebuild never writes to a light square.
    if ((i / 10 + i % 10) % 2 == 0) {
      EXPECT_EQ(s.tab_pion[i], 0) << i;
    }
  }
}

TEST(BoardState, RazDamierLeavesTheLists) {
  BoardState s = from_picture(kSmall);
  const std::string white(s.adr_blanc), black(s.adr_noir);
  // Only the cells are cleared: 16, which held the white man of slot 0, becomes empty.
  s.raz_damier();
  EXPECT_EQ(white, s.adr_blanc);
  EXPECT_EQ(black, s.adr_noir);
  EXPECT_EQ(s.tab_pion[16], kEmpty);
}

TEST(BoardState, DeplKeepsTheCodeAndMovesTheEntry) {
  BoardState s = from_picture(kSmall);
  // The white king stands on 43 in slot 1 (code 29).
  ASSERT_EQ(s.tab_pion[43], kWhiteKingBase + 1);
  // The code moves with the piece, and the entry's square digits are rewritten.
  s.depl_b("43", "76");
  EXPECT_EQ(s.tab_pion[43], kEmpty);
  EXPECT_EQ(s.tab_pion[76], kWhiteKingBase + 1);
  EXPECT_EQ(std::string(s.adr_blanc + 3, 2), "76");

  const BoardState before = s;
  s.depl_n("54", "54");
  EXPECT_TRUE(test::same_position(before, s));
}

TEST(BoardState, RemovingKeepsTheDigitsSoTheSquareIsStillFound) {
  BoardState s = from_picture(kSmall);
  const char king = static_cast<char>(kBlackKingBase + 1), man = kBlackManBase;
  // Returns the slot of the code given: 1 for the king, 0 for the man.
  EXPECT_EQ(s.sup_noir(king), 1);
  EXPECT_EQ(s.sup_noir(man), 0);
  EXPECT_EQ(s.tab_pion[87], kEmpty);
  // The entry's digits "87" stay, so pionsaute still finds row 8 and column 7 for the removed
  // king.
  EXPECT_EQ(s.adr_noir[5], 'D');
  int gx = -1, gy = -1;
  s.pionsaute(king, 'N', gx, gy);
  EXPECT_EQ(gx, 8);
  EXPECT_EQ(gy, 7);
  s.pionsaute(kWhiteManBase, 'B', gx, gy);
  EXPECT_EQ(gx, 1);
  EXPECT_EQ(gy, 6);
}

TEST(BoardState, PendingMarkSurvivesARebuildAndIsRemovedWithTheRealCode) {
  BoardState s = from_picture(kSmall);
  // The entry's code becomes the mark, and the rebuild then writes the mark onto 16. The real code
  // still finds slot 0 afterwards.
  EXPECT_EQ(s.sup2_bla(kWhiteManBase), 0);
  EXPECT_EQ(s.adr_blanc[2], kBlackMark);
  s.init_damier();
  EXPECT_EQ(s.tab_pion[16], kBlackMark);
  EXPECT_EQ(s.sup_blan(kWhiteManBase), 0);
  EXPECT_EQ(s.adr_blanc[2], 'D');
  EXPECT_EQ(s.tab_pion[16], kEmpty);
}

TEST(BoardState, RemetWritesTheCodeGivenNotTheEntrys) {
  BoardState s = from_picture(kSmall);
  s.tab_pion[16] = kBlackMark;
  // The code given picks the slot, and that slot's square receives it.
  s.remet_b(static_cast<char>(kWhiteManBase + 0));
  EXPECT_EQ(s.tab_pion[16], kWhiteManBase);
  // The king of slot 1 is named by its code, the man of slot 1 would give the same entry.
  s.remet_b(static_cast<char>(kWhiteManBase + 1));
  EXPECT_EQ(s.tab_pion[43], kWhiteManBase + 1);
  EXPECT_EQ(s.adr_blanc[5], kWhiteKingBase + 1);
}

TEST(BoardState, Crowning) {
  const char* pic =
      " . . . b B"
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      ". . . . . "
      " . . . . ."
      "w W b . . ";
  struct Case {
    const char* sq;
    bool white;
    int result;
  } cases[] = {
      {"90", true, 1},  {"92", true, 0},  {"94", true, 0},  {"96", true, 0},  {"16", true, 0},
      {"07", false, 1}, {"09", false, 0}, {"05", false, 0}, {"90", false, 0},
  };
  for (const Case& c : cases) {
    BoardState s = from_picture(pic);
    const BoardState before = s;
    const int got = c.white ? s.testd_b(c.sq) : s.testd_n(c.sq);
    EXPECT_EQ(got, c.result) << c.sq << (c.white ? " white" : " black");
    if (c.result == 0) {
      EXPECT_TRUE(test::same_position(before, s)) << c.sq;
    } else {
      const int idx = sq_index(c.sq);
      // Crowning lowers a white code and raises a black code by kCrownShift, in both the cell and
      // slot 0's entry.
      const int want = before.tab_pion[idx] + (c.white ? -kCrownShift : kCrownShift);
      EXPECT_EQ(s.tab_pion[idx], want);
      const char* list = c.white ? s.adr_blanc : s.adr_noir;
      EXPECT_EQ(list[2], want);
    }
  }
}

TEST(Squares, StandardNumbers) {
  // Standard numbers 1 to 50 run along the dark squares from 01 up to 98, and number inverts
  // square.
  EXPECT_EQ(test::square(1), "01");
  EXPECT_EQ(test::square(5), "09");
  EXPECT_EQ(test::square(6), "10");
  EXPECT_EQ(test::square(46), "90");
  EXPECT_EQ(test::square(50), "98");
  for (int n = 1; n <= 50; ++n) EXPECT_EQ(test::number(test::square(n).c_str()), n);
}

}  // namespace
}  // namespace korvan
