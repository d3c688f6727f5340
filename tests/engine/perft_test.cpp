#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

// White is the computer and moves first here; by symmetry the counts are the standard ones.
TEST(Perft, StartPosition) {
  auto e = test::start_instance();
  const BoardState before = e->position();
  const long long expected[] = {1, 9, 81, 658, 4265, 27117, 167140, 1049442};
  for (int depth = 1; depth <= 7; ++depth) {
    EXPECT_EQ(e->perft(depth, true), expected[depth]) << "depth " << depth;
    EXPECT_TRUE(test::same_position(e->position(), before));
  }
}

// The moves the engine plays (candidates, generators, greatest capture among the pieces) are
// the legal moves of the rules, found here by an independent search, in positions with men
// and kings of both sides.  Positions where a generator reaches its 18-row cap are skipped.
TEST(Perft, LegalMovesAgreeWithAReferenceSearch) {
  std::mt19937 rng(3);
  int compared = 0;
  for (int n = 0; n < 4000; ++n) {
    const BoardState pos = test::random_position(rng, 16, n % 2 == 0 ? 15 : 50);
    auto e = test::make_instance(pos);
    for (bool white : {true, false}) {
      bool full = true;
      const std::set<std::string> got = test::engine_moves(*e, white, &full);
      EXPECT_TRUE(test::same_position(pos, e->position()));
      if (!full) continue;
      ++compared;
      ASSERT_EQ(got, test::reference_moves(pos, white))
          << (white ? "white" : "black") << " to move\n"
          << test::to_picture(pos);
    }
  }
  EXPECT_GT(compared, 7000);
}

// Deeper trees with kings: every move applied is taken back exactly, crowning included.
TEST(Perft, PositionsWithKingsAreRestored) {
  const BoardState pos = test::from_numbers("K3,11,12,13,17,23,24", "K48,31,32,34,38,39,44");
  auto e = test::make_instance(pos);
  EXPECT_GT(e->perft(5, true), 0);
  EXPECT_TRUE(test::same_position(pos, e->position()));
  EXPECT_EQ(test::make_instance(pos)->perft(1, true),
            static_cast<long long>(test::reference_moves(pos, true).size()));
}

// Perft written over the instance's public calls alone: a fresh candidate list at every node,
// every row generated and applied, the last ply included.
long long walk(EngineInstance& e, int depth, bool white) {
  if (depth == 0) return 1;
  int list[kSlots];
  const int count = white ? e.chkprise(list, 0, kSlots, 1) : e.chkprisn(list);
  MoveRow rows[kPieceRows];
  auto generate = [&](int slot) {
    const char* entry = (white ? e.adr_blanc : e.adr_noir) + 3 * slot;
    if (white) return is_white_king(entry[2]) ? e.evadepdb(entry, rows) : e.evadep_b(entry, rows);
    return is_black_king(entry[2]) ? e.evadepdn(entry, rows) : e.evadep_n(entry, rows);
  };
  int best = 0;
  for (int i = 0; i < count; ++i) {
    generate(list[i]);
    best = std::max(best, e.eva * e.nbre_prise);
  }
  long long total = 0;
  for (int i = 0; i < count; ++i) {
    const int n = generate(list[i]);
    if (e.eva * e.nbre_prise < best) continue;
    const bool capture = e.eva > kEvaPlain;
    MoveRow kept[kPieceRows];
    std::memcpy(kept, rows, sizeof rows);
    for (int r = 0; r < n; ++r) {
      const char* m = kept[r];
      const int len = static_cast<int>(std::strlen(m));
      const char* last = m + len - 2;
      const char code = static_cast<char>(e.tab_pion[sq_index(m + 1)]);
      const int crowned = white ? e.depl2_b(m + 1, last) : e.depl2_n(m + 1, last);
      for (int k = 0; capture && k < len; k += kStepLen)
        if (m[k] != kEmptyCode) white ? e.sup_noir(m[k]) : e.sup_blan(m[k]);
      total += walk(e, depth - 1, !white);
      white ? e.depl_b(last, m + 1) : e.depl_n(last, m + 1);
      for (int k = len - kStepLen; capture && k >= 0; k -= kStepLen)
        if (m[k] != kEmptyCode) white ? e.remet2_n(m[k]) : e.remet2_b(m[k]);
      if (crowned) white ? e.resto_b(m + 1, code) : e.resto_n(m + 1, code);
    }
  }
  return total;
}

// perft keeps what it knows of the position through every move and its undoing (captures,
// crownings, kings, sequences ending on their origin) and counts plain last plies without
// generating them: its counts are those of the plain walk.
TEST(Perft, CountsAgreeWithAPlainWalk) {
  std::mt19937 rng(11);
  for (int n = 0; n < 300; ++n) {
    const BoardState pos = test::random_position(rng, 10, n % 3 == 0 ? 60 : 20);
    for (bool white : {true, false}) {
      const int depth = n % 10 == 0 ? 4 : 3;
      auto e = test::make_instance(pos);
      auto plain = test::make_instance(pos);
      ASSERT_EQ(e->perft(depth, white), walk(*plain, depth, white))
          << (white ? "white" : "black") << " to move, depth " << depth << "\n"
          << test::to_picture(pos);
      EXPECT_TRUE(test::same_position(pos, e->position()));
    }
  }
}

}  // namespace
}  // namespace korvan
