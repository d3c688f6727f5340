// An instance that shares its subtrees out to helpers must find what it finds alone: the same
// recorded rows in the same order, the same value and capture count, its position restored.
// Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/search_pool.h"
#include "player/machine_search.h"
#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

struct Case {
  const char* what;
  const char* pieces;  // empty: the start position
  int top_level;
  // Where the comparison alone would not do (a slip in a rule that both ways share gives both
  // the same wrong figures): the rc and the recorded rows that one instance must give at every
  // level from pinned_from on (instance 0 for none).
  int instance = 0;
  int rc = 0;
  std::vector<std::string> rows = {};
  int pinned_from = 1;
};

// Each rule of the root, and positions where one root move or one reply holds most of the
// work (kings), where the greatest capture changes below the root, and where most replies
// are forced.
const Case kCases[] = {
    {"start", "", 2},
    {"middle game",
     "w03 w07 w12 w16 w21 w23 w27 w32 w36 w38 w41 w45 b54 b58 b61 b63 b67 b69 b72 "
     "b76 b78 b83 b87 b94",
     2},
    {"black blocked after the root move", "w43 b54", 4},
    {"forced capture, the slice's only move", "w43 b54 b76 b87", 4},
    {"plain move that lets black take for nothing", "w30 b52", 4},
    {"last black capture explored decides the penalty", "w58 w89 b56 b76 b98 b69", 4},
    {"reply counts", "w63 w52 b61", 4},
    {"greater capture found after a smaller one", "w45 w21 b32 b54 b76 b87", 4},
    {"kings and men", "W21 w30 w49 w63 w36 b32 b54 b74 b56 b58 b87 B90", 3},
    {"king endgame", "W27 w45 w36 B72 b63 b58 b81", 2},
    {"two kings a side", "W05 W50 w38 B94 B49 b61 b83", 2},
    {"captures everywhere", "W90 w21 w25 w32 w34 w36 w43 w45 b52 b54 b56 b63 b65 b67 b74 b76 b81",
     4},
    {"white without a piece that moves", "w90 b81 b72", 4},
    // 81-92 crowns (gain 21) but takes nothing: black's best reply is worth 9 and gives
    // nothing back, so the penalty of 22 applies, and rc takes off the one piece black can take:
    // 21 - 9 - 22 - 1.
    {"plain root move that crowns and lets black take", "w45 w81 B54 B78", 4, 2, -11, {"D8192"}},
    // 21x43 (taking 32) and 21x03 (taking 12) are worth the same.  After the first, black's
    // man on 12 can step onto the far row: a gain of 21 that takes nothing, so it is not one
    // of black's captures at ply 2, which break the tie, and both moves are recorded.
    {"black reply that crowns without taking",
     "w49 w21 b12 b32 b38 b30",
     4,
     2,
     -12,
     {"F2143", "E2103"},
     2},
};

BoardState position_of(const Case& c) {
  return *c.pieces == '\0' ? test::start_position() : test::from_squares(c.pieces);
}

void expect_same(const EngineInstance& shared, const EngineInstance& alone,
                 const std::string& where) {
  EXPECT_EQ(shared.rc, alone.rc) << where;
  EXPECT_EQ(shared.max_prise, alone.max_prise) << where;
  ASSERT_EQ(shared.nbre_dep, alone.nbre_dep) << where;
  for (int r = 0; r < alone.nbre_dep; ++r) {
    EXPECT_STREQ(shared.liste_dep[r], alone.liste_dep[r]) << where << ", row " << r;
  }
}

// Every instance of the ten, one at a time, with the pool and without.
void compare_instances(const BoardState& game, int level, SearchPool& pool, const std::string& what,
                       const Case* expected = nullptr) {
  for (int n = 1; n <= kInstances; ++n) {
    auto alone = test::make_instance(game, n);
    auto shared = test::make_instance(game, n);
    alone->niveau = shared->niveau = level;
    shared->pool = &pool;
    alone->evalue();
    shared->evalue();
    const std::string where =
        what + ", level " + std::to_string(level) + ", instance " + std::to_string(n);
    expect_same(*shared, *alone, where);
    if (expected != nullptr && expected->instance == n && level >= expected->pinned_from) {
      EXPECT_EQ(shared->rc, expected->rc) << where;
      EXPECT_EQ(test::recorded(*shared), expected->rows) << where;
    }
    EXPECT_TRUE(test::same_position(shared->position(), game)) << where;
  }
}

TEST(SplitSearchThreads, EachInstanceFindsWhatItFindsAlone) {
  for (int workers : {1, 3}) {
    SearchPool pool(workers);
    ASSERT_EQ(pool.workers(), workers);
    for (const Case& c : kCases) {
      const BoardState game = position_of(c);
      for (int level = 1; level <= c.top_level; ++level) {
        compare_instances(game, level, pool,
                          std::string(c.what) + ", " + std::to_string(workers) + " workers", &c);
      }
    }
  }
}

TEST(SplitSearchThreads, SmallRandomPositions) {
  std::mt19937 rng(77);
  SearchPool pool(1);
  for (int i = 0; i < 8; ++i) {
    const BoardState game = test::random_position(rng, 3, 15);
    for (int level = 1; level <= 3; ++level) {
      compare_instances(game, level, pool, "random\n" + test::to_picture(game));
    }
  }
}

void one_after_another(const BoardState& game, int level, Engines& engines, MachineResult& r) {
  r = MachineResult();
  copy_var(game, level, engines);
  for (EngineInstance& e : engines) {
    e.pool = nullptr;
    e.evalue();
    merge_instance(e, r);
  }
  pool_moves(engines, r);
}

// The ten instances on their threads hand their subtrees to one pool at once.
TEST(SplitSearchThreads, TenInstancesShareOnePool) {
  auto shared = std::make_unique<Engines>();
  auto alone = std::make_unique<Engines>();
  auto a = std::make_unique<MachineResult>();
  auto b = std::make_unique<MachineResult>();
  SearchPool pool(3);
  for (const Case& c : kCases) {
    const BoardState game = position_of(c);
    for (int level = 1; level <= c.top_level; ++level) {
      machine_search_with(game, level, *shared, *a, &pool);
      one_after_another(game, level, *alone, *b);
      const std::string where = std::string(c.what) + ", level " + std::to_string(level);
      EXPECT_EQ(a->rc, b->rc) << where;
      EXPECT_EQ(a->max_prise, b->max_prise) << where;
      EXPECT_EQ(a->winning, b->winning) << where;
      ASSERT_EQ(a->nbre_dep, b->nbre_dep) << where;
      for (int i = 0; i < a->nbre_dep; ++i) EXPECT_STREQ(a->liste_dep[i], b->liste_dep[i]) << where;
      for (const EngineInstance& e : *shared)
        EXPECT_TRUE(test::same_position(e.position(), game)) << where;
    }
  }
}

// Without a worker the instance searches alone, as it does without a pool.
TEST(SplitSearchThreads, PoolWithoutWorkersSearchesAlone) {
  SearchPool pool(0);
  EXPECT_EQ(pool.workers(), 0);
  compare_instances(test::start_position(), 2, pool, "no worker");
}

}  // namespace
}  // namespace korvan
