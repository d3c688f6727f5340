#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/support_engine.h"
#include "tests/support/long_captures.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_squares;
using test::make_instance;

struct Case {
  const char* name;
  const char* pieces;  // the king first (slot 0 of its side)
  bool white;
  int eva;
  int nbre_prise;
  std::vector<std::string> rows;  // black slot 0's code is 'E', slot 1 'F' ...
};

const Case kCases[] = {
    {"hemmed in by its own men", "W43 w54 w52 w34 w32", true, kEvaNoMove, 0, {}},
    {"slides: directions 1 to 4, the farthest destination first",
     "W45 w67",
     true,
     kEvaPlain,
     0,
     {"D4556", "D4554D5463D6372D7281D8190", "D4554D5463D6372D7281", "D4554D5463D6372", "D4554D5463",
      "D4554", "D4534D3423D2312D1201", "D4534D3423D2312", "D4534D3423", "D4534",
      "D4536D3627D2718D1809", "D4536D3627D2718", "D4536D3627", "D4536"}},
    {"a capture drops the slide staged before it",
     "W45 b23",
     true,
     kEvaCapture,
     1,
     {"E4512", "E4512D1201"}},
    {"an enemy alongside, three squares beyond, nearest first",
     "W90 b81 w45",
     true,
     kEvaCapture,
     1,
     {"E9072", "E9072D7263", "E9072D7263D6354"}},
    {"a capture that turns, from the second landing square only",
     "W92 w47 w10 b83 b54",
     true,
     kEvaCapture,
     2,
     {"E9274D7465F6543", "E9274D7465F6543D4332", "E9274D7465F6543D4332D3221"}},
    {"two enemies on one diagonal: the second from the nearest landing square only",
     "W90 b72 b45",
     true,
     kEvaCapture,
     2,
     {"E9063F6336", "E9063F6336D3627", "E9063F6336D3627D2718", "E9063F6336D3627D2718D1809"}},
    {"straight on from the first landing square, sideways from the second",
     "W90 b72 b76 b27",
     true,
     kEvaCapture,
     2,
     {"E9063G6318", "E9063G6318D1809", "E9063D6354F5487", "E9063D6354F5487D8798"}},
    {"the black king is the same algorithm",
     "B90 w72 w45",
     false,
     kEvaCapture,
     2,
     {"0906316336", "0906316336D3627", "0906316336D3627D2718", "0906316336D3627D2718D1809"}},
};

TEST(KingMoves, Cases) {
  for (const Case& c : kCases) {
    auto e = make_instance(from_squares(c.pieces));
    const BoardState before = e->position();
    const test::Generated g = test::generate(*e, c.white, 0);
    EXPECT_EQ(g.rows, c.rows) << c.name << "\n" << test::show(g.rows);
    EXPECT_EQ(g.eva, c.eva) << c.name;
    EXPECT_EQ(g.nbre_prise, c.nbre_prise) << c.name;
    EXPECT_TRUE(test::same_position(before, e->position())) << c.name << "\n"
                                                            << test::to_picture(e->position());
  }
}

// The rows of the case above, as the legal moves of the rules of the game: the king on 46 takes
// 37, then 14 straight on (landing on 10 or 5) or 39 sideways from 28 (landing on 44 or 50).
TEST(KingMoves, LegalMovesByHand) {
  auto e = make_instance(test::from_numbers("K46", "37,39,14"));
  const std::set<std::string> want = {"46x10:14,37", "46x5:14,37", "46x44:37,39", "46x50:37,39"};
  EXPECT_EQ(test::engine_moves(*e, true), want);
  // The king on 28 must take 22 and then 12 (landing on 8 or 3), not 33 alone.
  auto f = make_instance(test::from_numbers("K28", "33,22,12"));
  EXPECT_EQ(test::engine_moves(*f, true), (std::set<std::string>{"28x8:12,22", "28x3:12,22"}));
}

// A king going round four men comes back over its own start square and may stop there.
TEST(KingMoves, SequenceOverItsOwnStartSquare) {
  auto e = make_instance(from_squares("W54 b65 b67 b47 b45"));
  const BoardState before = e->position();
  const test::Generated g = test::generate(*e, true, 0);
  EXPECT_EQ(g.nbre_prise, 4);
  bool ends_there = false, crosses = false;
  for (const std::string& r : g.rows) {
    ends_there |= r.compare(r.size() - 2, 2, "54") == 0;
    for (size_t k = 0; k + kStepLen < r.size(); k += kStepLen)
      crosses |= r.compare(k + 3, 2, "54") == 0;
  }
  EXPECT_TRUE(ends_there);
  EXPECT_TRUE(crosses);
  EXPECT_EQ(test::engine_moves(*e, true), test::reference_moves(e->position(), true));
  EXPECT_TRUE(test::same_position(before, e->position()));
  EXPECT_EQ(e->tab_pion[54], kWhiteKingBase);
}

// Nine two-piece sequences with 20 final landing squares between them: 18 rows are counted and
// writing stops with the row that went into row 18 (the first of the eighth sequence).
TEST(KingMoves, MoreThanEighteenRows) {
  const BoardState pos = from_squares("W90 b81 b74 b65 b56 b47 b38 b43 b34 b25 b16");
  ASSERT_EQ(test::reference_moves(pos, true).size(), 20u);
  auto e = make_instance(pos);
  const test::Generated g = test::generate(*e, true, 0);
  EXPECT_EQ(g.count, kCountedRows);
  EXPECT_EQ(g.nbre_prise, 2);
  EXPECT_EQ(g.rows[0], "E9072D7263F6385");
  EXPECT_EQ(g.rows[17], "E9072D7263D6354D5445D4536M3614D1403");
  EXPECT_EQ(std::string(e->depl[1][18]), "E9072D7263D6354D5445D4536D3627J2749");
  EXPECT_TRUE(test::same_position(pos, e->position()));
}

// A king that takes all of sixteen men; the rows are whole.
const char kSixteen[] = "W65 b12 b16 b18 b23 b25 b38 b41 b43 b45 b56 b58 b61 b81 b83 b85 b87";

TEST(KingMoves, SixteenCaptures) {
  auto e = make_instance(from_squares(kSixteen));
  const BoardState before = e->position();
  const test::Generated g = test::generate(*e, true, 0);
  EXPECT_EQ(g.nbre_prise, 16);
  EXPECT_EQ(g.count, 12);
  EXPECT_EQ(g.rows[0],
            "R6592Q9270P7052S5296T9678D7869O6947N4765L6532H3214D1405F0527M2754D5463"
            "K6330E3003I0336D3647J4729G2907");
  EXPECT_EQ(test::engine_moves(*e, true), test::reference_moves(e->position(), true));
  EXPECT_TRUE(test::same_position(before, e->position()));
}

// Rows with every capture code replaced by the taken piece's slot and kind, so that a position
// and its colour-exchanged twin can be compared.
std::vector<std::string> without_codes(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (std::string r : rows) {
    for (size_t k = 0; k < r.size(); k += kStepLen) {
      const int c = static_cast<unsigned char>(r[k]);
      if (c == kEmpty) continue;
      const bool king = c < kEmpty ? is_white_king(c) : is_black_king(c);
      const int slot = c < kEmpty ? white_slot(c) : black_slot(c);
      r[k] = static_cast<char>((king ? 'A' : 'a') + slot);
    }
    out.push_back(r);
  }
  return out;
}

void expect_mirror(const BoardState& pos, int slot, int* taken) {
  auto w = make_instance(pos);
  auto b = make_instance(test::exchange_colours(pos));
  const test::Generated gw = test::generate(*w, true, slot);
  const test::Generated gb = test::generate(*b, false, slot);
  *taken = gw.nbre_prise;
  ASSERT_EQ(without_codes(gw.rows), without_codes(gb.rows)) << test::to_picture(pos);
  EXPECT_EQ(gw.count, gb.count);
  EXPECT_EQ(gw.eva, gb.eva);
  EXPECT_EQ(gw.nbre_prise, gb.nbre_prise);
  EXPECT_TRUE(test::same_position(pos, w->position()));
  EXPECT_TRUE(test::same_position(test::exchange_colours(pos), b->position()));
}

// Taking away, one after another, the piece that the first row takes last lowers the greatest
// capture by at most one each time, so every number of pieces from 16 down to 1 is met.
TEST(KingMoves, MirrorAtEveryNumberOfPiecesTaken) {
  BoardState pos = from_squares(kSixteen);
  std::set<int> seen;
  for (;;) {
    int taken = 0;
    expect_mirror(pos, 0, &taken);
    if (taken == 0) break;
    seen.insert(taken);
    auto e = make_instance(pos);
    const test::Generated g = test::generate(*e, true, 0);
    const std::string& first = g.rows[0];
    size_t last = 0;
    for (size_t k = 0; k < first.size(); k += kStepLen)
      if (first[k] != kEmptyCode) last = k;
    pos.sup_noir(first[last]);
  }
  EXPECT_EQ(seen.size(), 16u);
}

// Set-up positions where a white king can take more than 16 of twenty men: every sequence is
// followed to its end, so each row takes as many as the longest one and is one of the legal
// moves worked out independently (there are more of them than the 18 rows hold).  The rows are
// whole steps within a row's 155 characters, and the black king of the colour-exchanged
// position gives the same rows.
TEST(KingMoves, SequencesPastTheSixteenthPiece) {
  for (const test::LongCapture& c : test::kLongCaptures) {
    SCOPED_TRACE(test::long_capture(c, true));
    const BoardState pos = from_squares(test::long_capture(c, true));
    auto e = make_instance(pos);
    const test::Generated g = test::generate(*e, true, 0);
    EXPECT_EQ(g.eva, kEvaCapture);
    EXPECT_EQ(g.nbre_prise, c.most);
    EXPECT_EQ(g.count, kCountedRows);
    for (const std::string& row : g.rows) {
      EXPECT_LE(row.size(), static_cast<size_t>(kRowChars)) << row;
      EXPECT_EQ(row.size() % kStepLen, 0u) << row;
    }
    const std::set<std::string> legal = test::reference_moves(pos, true);
    for (const std::string& m : test::engine_moves(*e, true)) EXPECT_EQ(legal.count(m), 1u) << m;
    EXPECT_TRUE(test::same_position(pos, e->position()));
    int taken = 0;
    expect_mirror(pos, 0, &taken);
    EXPECT_EQ(taken, c.most);
  }
}

TEST(KingMoves, MirrorOnRandomPositions) {
  std::mt19937 rng(5);
  for (int n = 0; n < 3000; ++n) {
    const BoardState pos = test::random_position(rng, 14, 40);
    for (int slot = 0; slot < kSlots; ++slot) {
      if (pos.adr_blanc[3 * slot + 2] == kEmptyCode || !is_white_king(pos.adr_blanc[3 * slot + 2]))
        continue;
      int taken = 0;
      expect_mirror(pos, slot, &taken);
    }
  }
}

}  // namespace
}  // namespace korvan
