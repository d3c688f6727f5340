// The merge and the pool of the machine's search, on results set by hand: capture count first,
// then value; rows pooled from every instance that matches the winning pair, in instance order,
// never past the pool's last row.
#include "player/machine_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/position.h"

namespace korvan {
namespace {

struct Reported {
  int max_prise, rc, rows;
};

// Merges ten instances that report as given; instance N's rows read "N:r".
MachineResult merge(const std::vector<Reported>& reports, Engines& engines) {
  MachineResult result;
  for (int n = 0; n < kInstances; ++n) {
    EngineInstance& e = engines[n];
    e.max_prise = reports[n].max_prise;
    e.rc = reports[n].rc;
    e.nbre_dep = reports[n].rows;
    for (int r = 0; r < reports[n].rows; ++r) {
      std::snprintf(e.liste_dep[r], kRowSize, "%d:%d", n + 1, r);
    }
    merge_instance(e, result);
  }
  pool_moves(engines, result);
  return result;
}

std::vector<std::string> pooled(const MachineResult& r) {
  return std::vector<std::string>(r.liste_dep, r.liste_dep + r.nbre_dep);
}

TEST(MachineMerge, CaptureCountGoesBeforeValue) {
  auto engines = std::make_unique<Engines>();
  std::vector<Reported> reports(kInstances, {0, -300, -1});
  reports[2] = {2, -50, 2};
  reports[4] = {1, 80, 1};
  const MachineResult r = merge(reports, *engines);
  EXPECT_EQ(r.max_prise, 2);
  EXPECT_EQ(r.winning, -50);
  EXPECT_EQ(r.rc, -50 + 80 - 8 * 300);
  EXPECT_EQ(pooled(r), (std::vector<std::string>{"3:0", "3:1"}));
}

TEST(MachineMerge, EqualPairsPoolInInstanceOrder) {
  auto engines = std::make_unique<Engines>();
  std::vector<Reported> reports(kInstances, {0, 4, 1});
  reports[1] = {0, 12, 2};
  reports[6] = {0, 12, 1};
  reports[8] = {0, 12, -1};  // matches, but recorded nothing
  const MachineResult r = merge(reports, *engines);
  EXPECT_EQ(r.max_prise, 0);
  EXPECT_EQ(r.winning, 12);
  EXPECT_EQ(pooled(r), (std::vector<std::string>{"2:0", "2:1", "7:0"}));
}

TEST(MachineMerge, EveryInstanceWithoutMoveSumsToMinus3000) {
  auto engines = std::make_unique<Engines>();
  const MachineResult r = merge(std::vector<Reported>(kInstances, {0, -300, -1}), *engines);
  EXPECT_EQ(r.rc, -3000);
  EXPECT_EQ(r.nbre_dep, 0);
}

TEST(MachineMerge, PoolStopsAtItsLastRow) {
  auto engines = std::make_unique<Engines>();
  const MachineResult r = merge(std::vector<Reported>(kInstances, {1, 7, 63}), *engines);
  ASSERT_EQ(r.nbre_dep, kPoolRows);
  EXPECT_EQ(r.liste_dep[62], std::string("1:62"));
  EXPECT_EQ(r.liste_dep[63], std::string("2:0"));
}

TEST(MachineCopy, EveryInstanceGetsThePositionLevelNumberAndAFreshMaxPrise) {
  auto engines = std::make_unique<Engines>();
  const BoardState game = test::from_squares("W21 w30 b54 B90");
  for (EngineInstance& e : *engines) e.max_prise = 5;
  copy_var(game, 3, *engines);
  for (int n = 0; n < kInstances; ++n) {
    const EngineInstance& e = (*engines)[n];
    EXPECT_EQ(e.number, n + 1);
    EXPECT_EQ(e.niveau, 3);
    EXPECT_EQ(e.max_prise, 0);
    EXPECT_TRUE(test::same_position(e.position(), game));
  }
}

}  // namespace
}  // namespace korvan
