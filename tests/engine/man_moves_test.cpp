#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_picture;
using test::from_squares;
using test::make_instance;

struct Case {
  const char* name;
  const char* pieces;  // the moving man first (slot 0 of its side)
  bool white;
  int nbre_prise;
  std::vector<std::string> rows;  // black slot 0's code is 'E', slot 1 'F' ...
};

const Case kCases[] = {
    {"no move: the list is left alone", "w43 w54 w52", true, 0, {}},
    {"two plain steps, direction 1 first", "w43", true, 0, {"D4354", "D4352"}},
    {"black steps in 3 then 4", "b54", false, 0, {"D5443", "D5445"}},
    {"a capture backwards drops the plain steps found first", "w43 b32", true, 1, {"E4321"}},
    {"three captures beat two", "w43 b54 b76 b32 b12 b14", true, 3, {"G4321H2103I0325"}},
    {"round trip: two sequences of four, ending on the start square",
     "w43 b54 b74 b72 b52",
     true,
     4,
     {"E4365F6583G8361H6143", "H4361G6183F8365E6543"}},
    {"a white man crossing row 9 keeps capturing as a man", "w74 b85 b87", true, 2, {"E7496F9678"}},
    {"a black man captures backwards and forwards",
     "b43 w54 w74 w72 w52",
     false,
     4,
     {"04365165832836136143", "34361261831836506543"}},
};

TEST(ManMoves, Cases) {
  for (const Case& c : kCases) {
    auto e = make_instance(from_squares(c.pieces));
    for (MoveRow& row : e->depl[1]) std::strcpy(row, "untouched");
    const BoardState before = e->position();
    const test::Generated g = test::generate(*e, c.white, 0);
    EXPECT_EQ(g.rows, c.rows) << c.name << "\n" << test::show(g.rows);
    EXPECT_EQ(g.nbre_prise, c.nbre_prise) << c.name;
    EXPECT_EQ(g.eva, c.nbre_prise > 0 ? kEvaCapture : kEvaPlain) << c.name;
    EXPECT_TRUE(test::same_position(before, e->position())) << c.name << "\n"
                                                            << test::to_picture(e->position());
    if (g.count == 0) {
      for (const MoveRow& row : e->depl[1]) EXPECT_STREQ(row, "untouched") << c.name;
    }
  }
}

// Black men on every dark square of rows 1, 3, 5 and 7: the man in the middle has more than 18
// sequences of ten captures.  Only 18 are counted, in the order found; row 18 is scratch.
TEST(ManMoves, MoreThanEighteenSequences) {
  const BoardState pos = from_picture(
      " . . . . ."
      "b b b b b "
      " . . . . ."
      "b b b b b "
      " . . w . ."
      "b b b b b "
      " . . . . ."
      "b b b b b "
      " . . . . ."
      ". . . . . ");
  ASSERT_GT(test::reference_sequences(pos, true), kCountedRows);
  auto e = make_instance(pos);
  const test::Generated g = test::generate(*e, true, 0);
  EXPECT_EQ(g.count, kCountedRows);
  EXPECT_EQ(g.nbre_prise, 10);
  EXPECT_EQ(g.rows.front(), "R4567W6785V8563P6341K4123L2345M4527N2749S4967X6789");
  EXPECT_EQ(g.rows.back(), "Q4563V6385W8567S6749N4927M2745L4523G2305H0527I2709");
  EXPECT_TRUE(test::same_position(pos, e->position()));
}

// No man can take more than 16 pieces on this board (its landing squares keep one colour of
// rows and columns); this one does, and its rows hold all sixteen steps, 80 characters.
TEST(ManMoves, SixteenCaptures) {
  const BoardState pos = from_picture(
      " . . . . ."
      ". b b b b "
      " . . . . ."
      ". b b b b "
      " . w . . ."
      ". b b b b "
      " . . . . ."
      ". b b b b "
      " . . . . ."
      ". . . . . ");
  auto e = make_instance(pos);
  const test::Generated g = test::generate(*e, true, 0);
  EXPECT_EQ(g.nbre_prise, 16);
  EXPECT_EQ(g.count, kCountedRows);
  for (const std::string& r : g.rows) EXPECT_EQ(r.size(), 80u);
  EXPECT_TRUE(test::same_position(pos, e->position()));
}

}  // namespace
}  // namespace korvan
