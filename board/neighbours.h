// The board's geometry, worked out once: the neighbour of each square in each direction and the
// square beyond that neighbour, -1 when off the board.  The searches test squares at every step,
// so the edge tests are not redone each time.
#pragma once

#include "board/codes.h"

namespace korvan {

struct Geometry {
  signed char next[100][5] = {};
  signed char beyond[100][5] = {};
};

constexpr Geometry make_geometry() {
  Geometry g;
  for (int sq = 0; sq < 100; ++sq) {
    for (int d = 0; d < 5; ++d) {
      const int i = sq / 10, j = sq % 10;
      const bool has_next = !at_edge(i, j, d);
      const int ni = i + kDirRow[d], nj = j + kDirCol[d];
      g.next[sq][d] = static_cast<signed char>(has_next ? ni * 10 + nj : -1);
      const bool has_beyond = has_next && !at_edge(ni, nj, d);
      g.beyond[sq][d] =
          static_cast<signed char>(has_beyond ? (ni + kDirRow[d]) * 10 + nj + kDirCol[d] : -1);
    }
  }
  return g;
}

constexpr Geometry kGeometry = make_geometry();

}  // namespace korvan
