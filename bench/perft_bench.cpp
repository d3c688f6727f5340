// Times the engine's perft (candidates, generators, move application) on one thread, from the
// start position and from a middle-game position with kings of both sides.  The leaf counts
// make every change to a generated row visible; the speed is the median of several runs.
//
//   korvan_perft [runs]      (default 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/engine_instance.h"
#include "tests/support/position.h"

namespace {

using korvan::EngineInstance;

struct Case {
  const char* name;
  const char* pieces;  // nullptr: the start position
  bool white;
  int depth;
  long long leaves;  // expected: the standard count, or the generators' own as a check
};

const Case kCases[] = {
    {"start position, depth 8", nullptr, true, 8, 6483971},
    {"kings and men, depth 8",
     "W45 w01 w03 w12 w14 w16 w21 w25 w27 w30 w36 B54 b92 b94 b81 b83 b74 b78 b61 b65 b69", true, 8,
     13658812},
};

double run_once(EngineInstance& e, const Case& c, long long* leaves) {
  const auto t0 = std::chrono::steady_clock::now();
  *leaves = e.perft(c.depth, c.white);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  auto e = std::make_unique<EngineInstance>();
  int status = 0;
  for (const Case& c : kCases) {
    e->set_position(c.pieces ? korvan::test::from_squares(c.pieces)
                             : korvan::test::start_position());
    std::vector<double> seconds;
    long long leaves = 0;
    for (int r = 0; r < runs; ++r) seconds.push_back(run_once(*e, c, &leaves));
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    std::printf("%-24s leaves %11lld  median %.3f s  %.1f M leaves/s  (best %.3f s, %d runs)\n",
                c.name, leaves, median, leaves / median / 1e6, seconds.front(), runs);
    if (c.leaves && leaves != c.leaves) {
      std::printf("  expected %lld leaves\n", c.leaves);
      status = 1;
    }
  }
  return status;
}
