// Per-direction tests of the white pieces: the black tests with the colours exchanged.  A white
// man steps forward in directions 1 and 2 and captures in all four; a white king flies.  A
// capture overwrites the taken piece's square with the mark 67, which the generators lift with
// remet_n.  The tested square itself is never read: the generators may have lifted the piece.
#include "engine/engine_instance.h"

namespace korvan {

template <int D>
int EngineInstance::evdp1bg(const char* sq) {
  const int i = sq_row(sq), j = sq_col(sq);
  if (at_edge(i, j, D)) return 0;
  const int ni = i + kDirRow[D], nj = j + kDirCol[D];
  const int n = tab_pion[ni * 10 + nj];
  if (D <= 2 && n == kEmpty) {
    write_step(0, kEmptyCode, i, j, ni, nj);
    return 1;
  }
  if (n <= kEmpty) return 0;  // empty behind, a white piece or a mark
  if (at_edge(ni, nj, D)) return 0;
  const int li = ni + kDirRow[D], lj = nj + kDirCol[D];
  if (tab_pion[li * 10 + lj] != kEmpty) return 0;
  write_step(0, static_cast<char>(n), i, j, li, lj);
  tab_pion[ni * 10 + nj] = kWhiteMark;
  return 9;
}

template <int D>
int EngineInstance::evdp1db(const char* sq) {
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
  if (x > kEmpty && !at_edge(xi, xj, D)) {
    const int li = xi + kDirRow[D], lj = xj + kDirCol[D];
    if (tab_pion[li * 10 + lj] == kEmpty) {
      // Only the capture is reported: the slide up to the piece is dropped.
      write_step(0, static_cast<char>(x), i, j, li, lj);
      tab_pion[xi * 10 + xj] = kWhiteMark;
      return 9;
    }
  }
  str[kStepLen * k] = '\0';
  return k >= 1 ? 1 : 0;
}

int EngineInstance::evdp1bg1(const char* sq) {
  return evdp1bg<1>(sq);
}
int EngineInstance::evdp1bg2(const char* sq) {
  return evdp1bg<2>(sq);
}
int EngineInstance::evdp1bg3(const char* sq) {
  return evdp1bg<3>(sq);
}
int EngineInstance::evdp1bg4(const char* sq) {
  return evdp1bg<4>(sq);
}
int EngineInstance::evdp1db1(const char* sq) {
  return evdp1db<1>(sq);
}
int EngineInstance::evdp1db2(const char* sq) {
  return evdp1db<2>(sq);
}
int EngineInstance::evdp1db3(const char* sq) {
  return evdp1db<3>(sq);
}
int EngineInstance::evdp1db4(const char* sq) {
  return evdp1db<4>(sq);
}

}  // namespace korvan
