#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

// What one instance finds from its position: a perft count and the rows of every piece.
struct Result {
  long long leaves = 0;
  std::vector<std::vector<std::string>> rows;
  bool operator==(const Result& o) const { return leaves == o.leaves && rows == o.rows; }
};

Result search(EngineInstance& e, int depth) {
  Result r;
  r.leaves = e.perft(depth, true) + e.perft(depth - 1, false);
  for (bool white : {true, false})
    for (int slot = 0; slot < kSlots; ++slot)
      if (((white ? e.adr_blanc : e.adr_noir) + 3 * slot)[2] != kEmptyCode)
        r.rows.push_back(test::generate(e, white, slot).rows);
  return r;
}

// Ten instances, each with its own position, searched on ten threads at once give what they
// give one after another: the instances share nothing writable.
TEST(GeneratorThreads, TenInstancesSideBySide) {
  std::mt19937 rng(17);
  std::array<BoardState, 10> positions;
  positions[0] = test::start_instance()->position();
  for (size_t i = 1; i < positions.size(); ++i) positions[i] = test::random_position(rng, 14, 30);

  std::array<Result, 10> alone, together;
  for (int n = 0; n < 10; ++n) {
    auto e = test::make_instance(positions[n], n + 1);
    alone[n] = search(*e, 5);
  }
  std::array<std::unique_ptr<EngineInstance>, 10> engines;
  for (int n = 0; n < 10; ++n) engines[n] = test::make_instance(positions[n], n + 1);
  std::vector<std::thread> threads;
  for (int n = 0; n < 10; ++n)
    threads.emplace_back([&, n] { together[n] = search(*engines[n], 5); });
  for (std::thread& t : threads) t.join();

  for (int n = 0; n < 10; ++n) {
    EXPECT_TRUE(together[n] == alone[n]) << "instance " << n + 1;
    EXPECT_TRUE(test::same_position(engines[n]->position(), positions[n])) << "instance " << n + 1;
  }
}

}  // namespace
}  // namespace korvan
