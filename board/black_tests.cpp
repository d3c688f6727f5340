// Per-direction tests of the black pieces, and the one-square probe.  A capture marks the taken
// piece with 69, which the caller lifts with remet_b.
#include "board/board_state.h"
#include "board/piece_tests.h"

namespace korvan {

void BoardState::write_step(int offset, char code, int from_row, int from_col, int to_row,
                            int to_col) {
  char* p = str + offset;
  p[0] = code;
  p[1] = static_cast<char>('0' + from_row);
  p[2] = static_cast<char>('0' + from_col);
  p[3] = static_cast<char>('0' + to_row);
  p[4] = static_cast<char>('0' + to_col);
  p[5] = '\0';
}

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
  const int i = sq_row(sq), j = sq_col(sq);
  if (at_edge(i, j, dir)) return 0;
  const int ni = i + kDirRow[dir], nj = j + kDirCol[dir];
  if (tab_pion[ni * 10 + nj] != kEmpty) return 0;
  write_step(0, kEmptyCode, i, j, ni, nj);
  return 1;
}

}  // namespace korvan
