// Per-direction tests of the black pieces.  A black man steps forward (directions 3 and 4)
// and captures in all four; a black king flies.  A capture overwrites the taken piece's square
// with the mark 69, which the caller lifts with remet_b.
#include "board/board_state.h"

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

template <int D>
int BoardState::evdp1ng(const char* sq) {
  const int i = sq_row(sq), j = sq_col(sq);
  if (at_edge(i, j, D)) return 0;
  const int ni = i + kDirRow[D], nj = j + kDirCol[D];
  const int n = tab_pion[ni * 10 + nj];
  if (D >= 3 && n == kEmpty) {
    write_step(0, kEmptyCode, i, j, ni, nj);
    return 1;
  }
  if (n > kWhiteMark) return 0;  // empty behind, a black piece or a mark
  if (at_edge(ni, nj, D)) return 0;
  const int li = ni + kDirRow[D], lj = nj + kDirCol[D];
  if (tab_pion[li * 10 + lj] != kEmpty) return 0;
  write_step(0, static_cast<char>(n), i, j, li, lj);
  tab_pion[ni * 10 + nj] = kBlackMark;
  return 9;
}

template <int D>
int BoardState::evdp1dn(const char* sq) {
  const int i = sq_row(sq), j = sq_col(sq);
  if (at_edge(i, j, D)) {
    str[0] = '\0';
    return 0;
  }
  int ci = i, cj = j, k = 0;
  for (;;) {
    const int ni = ci + kDirRow[D], nj = cj + kDirCol[D];
    if (tab_pion[ni * 10 + nj] != kEmpty) break;
    write_step(kStepLen * k, kEmptyCode, ci, cj, ni, nj);
    ++k;
    ci = ni;
    cj = nj;
    if (at_edge(ci, cj, D)) return 1;
  }
  const int xi = ci + kDirRow[D], xj = cj + kDirCol[D];
  const int x = tab_pion[xi * 10 + xj];
  if (x <= kWhiteMark && !at_edge(xi, xj, D)) {
    const int li = xi + kDirRow[D], lj = xj + kDirCol[D];
    if (tab_pion[li * 10 + lj] == kEmpty) {
      write_step(0, static_cast<char>(x), i, j, li, lj);
      tab_pion[xi * 10 + xj] = kBlackMark;
      return 9;
    }
  }
  str[kStepLen * k] = '\0';
  return k >= 1 ? 1 : 0;
}

int BoardState::evdp1ng1(const char* sq) { return evdp1ng<1>(sq); }
int BoardState::evdp1ng2(const char* sq) { return evdp1ng<2>(sq); }
int BoardState::evdp1ng3(const char* sq) { return evdp1ng<3>(sq); }
int BoardState::evdp1ng4(const char* sq) { return evdp1ng<4>(sq); }
int BoardState::evdp1dn1(const char* sq) { return evdp1dn<1>(sq); }
int BoardState::evdp1dn2(const char* sq) { return evdp1dn<2>(sq); }
int BoardState::evdp1dn3(const char* sq) { return evdp1dn<3>(sq); }
int BoardState::evdp1dn4(const char* sq) { return evdp1dn<4>(sq); }

int BoardState::evadp1nd(int dir, const char* sq) {
  const int i = sq_row(sq), j = sq_col(sq);
  if (at_edge(i, j, dir)) return 0;
  const int ni = i + kDirRow[dir], nj = j + kDirCol[dir];
  if (tab_pion[ni * 10 + nj] != kEmpty) return 0;
  write_step(0, kEmptyCode, i, j, ni, nj);
  return 1;
}

}  // namespace korvan
