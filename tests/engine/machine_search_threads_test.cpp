// The machine's search on ten threads gives what the ten instances give run one after another,
// merged in the same order.  Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "player/machine_search.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

// Runs the ten instances in turn as the reference for machine_search: copy_var gives each one the
// game and level, each searches and then merges into r in instance order, and pool_moves gathers
// the rows only after every instance has merged.
void one_after_another(const BoardState& game, int level, Engines& engines, MachineResult& r) {
  // Reset first, so that counts and rows from the previous position or level do not carry into
  // this merge.
  r = MachineResult();
  copy_var(game, level, engines);
  for (EngineInstance& e : engines) {
    e.evalue();
    merge_instance(e, r);
  }
  pool_moves(engines, r);
}

void expect_same(const MachineResult& a, const MachineResult& b, const std::string& where) {
  EXPECT_EQ(a.rc, b.rc) << where;
  EXPECT_EQ(a.max_prise, b.max_prise) << where;
  EXPECT_EQ(a.winning, b.winning) << where;
  // ASSERT, not EXPECT: the loop below reads nbre_dep rows of both results, so the counts must
  // agree first.
  ASSERT_EQ(a.nbre_dep, b.nbre_dep) << where;
  for (int i = 0; i < a.nbre_dep; ++i) EXPECT_STREQ(a.liste_dep[i], b.liste_dep[i]) << where;
}

TEST(MachineSearchThreads, TenThreadsEqualTheInstancesInTurn) {
  const BoardState positions[] = {
      test::start_position(),
      test::from_squares("w03 w07 w12 w16 w21 w23 w27 w32 w36 w38 w41 w45 "
                         "b54 b58 b61 b63 b67 b69 b72 b76 b78 b83 b87 b94"),
      test::from_squares("W21 w30 w49 w63 w36 b32 b54 b74 b56 b58 b87 B90"),
      test::from_squares("b54 b65"),  // white has nothing: every instance reports -300
  };
  auto threaded = std::make_unique<Engines>();
  auto serial = std::make_unique<Engines>();
  auto a = std::make_unique<MachineResult>();
  auto b = std::make_unique<MachineResult>();
  for (const BoardState& game : positions) {
    for (int level = 1; level <= 2; ++level) {
      // Each position is run at levels 1 and 2 only.
      machine_search(game, level, *threaded, *a);
      one_after_another(game, level, *serial, *b);
      expect_same(*a, *b, "level " + std::to_string(level) + "\n" + test::to_picture(game));
      for (const EngineInstance& e : *threaded)
        EXPECT_TRUE(test::same_position(e.position(), game));
    }
  }
}

TEST(MachineSearchThreads, NoWhiteMoveSumsToMinus3000) {
  auto engines = std::make_unique<Engines>();
  auto r = std::make_unique<MachineResult>();
  // White's man on 90 is blocked by 81 and 72, so each instance reports -300 and the ten sum to
  // -3000, with nothing pooled.
  machine_search(test::from_squares("w90 b81 b72"), 1, *engines, *r);
  EXPECT_EQ(r->rc, -3000);
  EXPECT_EQ(r->nbre_dep, 0);
}

}  // namespace
}  // namespace korvan
