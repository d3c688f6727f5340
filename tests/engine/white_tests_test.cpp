/*
 * Checks the white per-direction square tests: men through evdp1bg_table, kings through
 * evdp1db_table. Each test takes a square text and a direction from 1 to 4, returns a result,
 * writes its steps into str, and marks the square of a piece it takes. A case table pins the
 * results, texts and marks, and a further test shows that a mark blocks like an own piece. A
 * random sweep compares every white test with the matching black test on the colour-exchanged
 * position.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_squares;
using test::make_instance;

// Calls the white man's test for direction d through a table of member-function pointers, so d
// must be a valid index; the cases use 1 to 4.
int man(EngineInstance& e, int d, const char* sq) {
  return (e.*evdp1bg_table[d])(sq);
}
int king(EngineInstance& e, int d, const char* sq) {
  return (e.*evdp1db_table[d])(sq);
}

struct Case {
  const char* name;
  const char* pieces;  // "w43 b54": kind and square, slots in list order
  bool king;
  const char* sq;
  int dir;
  int result;
  const char* step;  // str afterwards; "?" unchanged; '*' stands for the taken piece's code
  int marked;        // square that must now hold 67, or -1
};

// Directions 1 and 2 are a white man's forward diagonals and 3 and 4 its backward ones, though a
// man takes in all four. A king's slide writes one five-character step per square, so
// "D6374D7485D8596" takes 63 to 96. A king that cannot move leaves str empty rather than "?".
const Case kCases[] = {
    {"man steps forward in 1", "w43", false, "43", 1, 1, "D4354", -1},
    {"man steps forward in 2", "w43", false, "43", 2, 1, "D4352", -1},
    {"man does not step back in 3", "w43", false, "43", 3, 0, "?", -1},
    {"man does not step back in 4", "w43", false, "43", 4, 0, "?", -1},
    {"man on row 9, direction 1", "w92", false, "92", 1, 0, "?", -1},
    {"man on row 9, direction 2", "w92", false, "92", 2, 0, "?", -1},
    {"man on column 0, direction 2", "w50", false, "50", 2, 0, "?", -1},
    {"man on column 0, direction 3", "w50 b41", false, "50", 3, 0, "?", -1},
    {"man captures forward", "w43 b54", false, "43", 1, 9, "*4365", 54},
    {"man captures backward", "w43 b32", false, "43", 3, 9, "*4321", 32},
    {"black slot 0 is an ordinary enemy", "w43 b34", false, "43", 4, 9, "E4325", 34},
    {"enemy on the edge cannot be taken", "w78 b89", false, "78", 1, 0, "?", -1},
    {"enemy with a black piece behind", "w43 b54 b65", false, "43", 1, 0, "?", -1},
    {"enemy with a white piece behind", "w43 b54 w65", false, "43", 1, 0, "?", -1},
    {"own piece ahead blocks", "w43 w54", false, "43", 1, 0, "?", -1},
    {"king next to an enemy", "W43 b54", true, "43", 1, 9, "*4365", 54},
    {"king takes at a distance", "W90 b54", true, "90", 4, 9, "*9045", 54},
    {"king slides to the edge", "W63", true, "63", 1, 1, "D6374D7485D8596", -1},
    {"king first square empty, then the edge", "W81", true, "81", 2, 1, "D8190", -1},
    {"king blocked at once by its own piece", "W43 w54", true, "43", 1, 0, "", -1},
    {"king slides up to a blocked enemy", "W90 b54 b45", true, "90", 4, 1, "D9081D8172D7263", -1},
    {"king at the edge", "W90", true, "90", 3, 0, "", -1},
};

TEST(WhiteTests, Cases) {
  for (const Case& c : kCases) {
    auto e = make_instance(from_squares(c.pieces));
    // Setting "?" tells a call that leaves str alone apart from one that writes an empty text.
    std::strcpy(e->str, "?");
    const BoardState before = e->position();
    const int got = c.king ? king(*e, c.dir, c.sq) : man(*e, c.dir, c.sq);
    EXPECT_EQ(got, c.result) << c.name;
    std::string want = c.step;
    // A capture text begins with the taken piece's code, which depends on the position, so it is
    // read from the marked square before the call.
    if (!want.empty() && want[0] == '*') want[0] = static_cast<char>(before.tab_pion[c.marked]);
    EXPECT_EQ(std::string(e->str), want) << c.name;
    // Only the taken square may change, and it must now hold kWhiteMark; every other square keeps
    // its code.
    for (int i = 0; i < 100; ++i)
      EXPECT_EQ(e->tab_pion[i], i == c.marked ? kWhiteMark : before.tab_pion[i])
          << c.name << " square " << i;
    if (got == kTestCapture) {
      // remet_n, given the taken piece's code from the text, must put the piece back and lift the
      // mark, leaving the position exactly as before.
      e->remet_n(e->str[0]);
      EXPECT_TRUE(test::same_position(before, e->position())) << c.name;
    }
  }
}

TEST(WhiteTests, AMarkBlocksLikeAnOwnPiece) {
  auto e = make_instance(from_squares("W90 w43 b54 b72"));
  e->tab_pion[72] = kWhiteMark;  // taken earlier in the sequence
  // The king's slide from 90 toward the mark on 72 stops on 81, just as it would before an own
  // piece, so the result is a single plain step.
  EXPECT_EQ(king(*e, 4, "90"), 1);
  EXPECT_STREQ(e->str, "D9081");
  EXPECT_EQ(man(*e, 1, "61"), 0);  // neither jumped nor taken again
  e->tab_pion[65] = kWhiteMark;
  EXPECT_EQ(man(*e, 1, "43"), 0);  // no landing on a mark
}

// The white tests are the black tests with the colours exchanged: same results, texts and
// marks on the twin position, but for the codes and a man's forward directions.
TEST(WhiteTests, MirrorOfTheBlackTests) {
  std::mt19937 rng(7);
  auto w = make_instance(BoardState());
  // b's own member functions are the black tests, reached through kBlackManTests and
  // kBlackKingTests.
  BoardState b;  // the black tests are the board's own
  for (int n = 0; n < 100; ++n) {
    const BoardState pos = test::random_position(rng, 12, 30);
    const BoardState twin = test::exchange_colours(pos);
    for (int sq = 0; sq < 100; ++sq) {
      if ((sq / 10 + sq % 10) % 2 == 0) continue;
      const char text[3] = {char('0' + sq / 10), char('0' + sq % 10), 0};
      for (int d = 1; d <= 4; ++d) {
        for (bool is_king : {false, true}) {
          // Both boards are reset before every call because a capture leaves a mark behind.
          w->set_position(pos);
          b = twin;
          std::strcpy(w->str, "?");
          std::strcpy(b.str, "?");
          const int rw = is_king ? king(*w, d, text) : man(*w, d, text);
          const SquareTest black = is_king ? kBlackKingTests[d] : kBlackManTests[d];
          const int rb = (b.*black)(text);
          // A white man steps forward in directions 1 and 2 and a black man in 3 and 4. On an
          // empty target exactly one of them returns 1, so only white's result is checked.
          const bool step_differs = !is_king && rw + rb == 1;  // a man's plain step
          if (step_differs) {
            EXPECT_EQ(rw, d <= 2 ? 1 : 0);
            continue;
          }
          ASSERT_EQ(rw, rb) << test::to_picture(pos) << text << " d" << d;
          std::string sw = w->str, sb = b.str;
          // The taken piece's code differs between the twins, so the first character is masked
          // before the texts are compared.
          if (rw == kTestCapture) sw[0] = sb[0] = '*';
          EXPECT_EQ(sw, sb);
          for (int i = 0; i < 100; ++i) {
            const bool w_marked = w->tab_pion[i] != pos.tab_pion[i];
            EXPECT_EQ(w_marked, b.tab_pion[i] != twin.tab_pion[i]);
            if (w_marked) {
              EXPECT_TRUE(w->tab_pion[i] == kWhiteMark && b.tab_pion[i] == kBlackMark);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvan
