#include <gtest/gtest.h>

#include <random>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

// White is the computer and moves first here; by symmetry the counts are the standard ones.
TEST(Perft, StartPosition) {
  auto e = test::start_instance();
  const BoardState before = *e;
  const long long expected[] = {1, 9, 81, 658, 4265, 27117, 167140, 1049442};
  for (int depth = 1; depth <= 7; ++depth) {
    EXPECT_EQ(e->perft(depth, true), expected[depth]) << "depth " << depth;
    EXPECT_TRUE(test::same_position(*e, before));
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
      EXPECT_TRUE(test::same_position(pos, *e));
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
  EXPECT_TRUE(test::same_position(pos, *e));
  EXPECT_EQ(test::make_instance(pos)->perft(1, true),
            static_cast<long long>(test::reference_moves(pos, true).size()));
}

}  // namespace
}  // namespace korvan
