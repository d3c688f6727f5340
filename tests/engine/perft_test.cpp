#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/engine_instance.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

std::unique_ptr<EngineInstance> start_position() {
  auto e = std::make_unique<EngineInstance>();
  std::memcpy(e->adr_blanc, adr_blancini, kListSize);
  std::memcpy(e->adr_noir, adr_noirini, kListSize);
  e->init_damier();
  return e;
}

TEST(Perft, StartPosition) {
  auto e = start_position();
  const BoardState before = *e;
  const long long expected[] = {1, 9, 81, 658, 4265, 27117, 167140, 1049442};
  for (int depth = 1; depth <= 7; ++depth) {
    EXPECT_EQ(e->perft(depth, true), expected[depth]) << "depth " << depth;
    EXPECT_TRUE(test::same_position(*e, before));
  }
}

}  // namespace
}  // namespace korvan
