// Per-direction tests of the black pieces, and the one-square probe.  A capture marks the taken
// piece with 69, which the caller lifts with remet_b.
#include "board/board_state.h"
#include "board/piece_tests.h"

namespace korvan {

int BoardState::evdp1ng1(const char* sq) {
  return man_test<BlackSide, 1>(*this, sq);
}
int BoardState::evdp1ng2(const char* sq) {
  return man_test<BlackSide, 2>(*this, sq);
}
int BoardState::evdp1ng3(const char* sq) {
  return man_test<BlackSide, 3>(*this, sq);
}
int BoardState::evdp1ng4(const char* sq) {
  return man_test<BlackSide, 4>(*this, sq);
}
int BoardState::evdp1dn1(const char* sq) {
  return king_test<BlackSide, 1>(*this, sq);
}
int BoardState::evdp1dn2(const char* sq) {
  return king_test<BlackSide, 2>(*this, sq);
}
int BoardState::evdp1dn3(const char* sq) {
  return king_test<BlackSide, 3>(*this, sq);
}
int BoardState::evdp1dn4(const char* sq) {
  return king_test<BlackSide, 4>(*this, sq);
}

int BoardState::evadp1nd(int dir, const char* sq) {
  const int from = sq_index(sq);
  const int next = kGeometry.next[from][dir];
  if (next < 0 || tab_pion[next] != kEmpty) return 0;
  write_step(0, kEmptyCode, from, next);
  return 1;
}

}  // namespace korvan
