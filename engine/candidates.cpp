// Candidate pieces: the pieces of one side that deserve a move generator.  The compulsory
// capture is applied piece by piece here: as soon as one examined piece can capture, only the
// capturing pieces are listed.  The probing is that of the generators' first capture level, so a
// piece listed as capturing yields captures and a piece listed as able to move yields a move.
#include "engine/engine_instance.h"

namespace korvan {
namespace {

struct WhiteCandidates {
  static bool enemy(int code) { return code > kEmpty; }
  static constexpr bool forward(int d) { return d <= 2; }
  static bool king(int code) { return is_white_king(code); }
};

struct BlackCandidates {
  static bool enemy(int code) { return code <= kWhiteMark; }
  static constexpr bool forward(int d) { return d >= 3; }
  static bool king(int code) { return is_black_king(code); }
};

// The board's geometry, worked out once: the neighbour of each square in each direction and
// the square beyond that neighbour, -1 when off the board.  The candidates are probed for every
// node of the look-ahead, so the edge tests are not redone each time.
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

// The enemy on the neighbour of sq in d can be taken: the square beyond it is empty.
template <class Side>
bool takeable(const int* board, int sq, int d, int neighbour_code) {
  if (!Side::enemy(neighbour_code)) return false;
  const int beyond = kGeometry.beyond[sq][d];
  return beyond >= 0 && board[beyond] == kEmpty;
}

// One direction of a man: 9 it can capture there, 1 it can step there, 0 neither.  The
// direction is a template parameter so that the four probes unroll into straight code.
template <class Side, int D>
int man_probe(const int* board, int sq) {
  const int next = kGeometry.next[sq][D];
  if (next < 0) return 0;
  const int code = board[next];
  if (code == kEmpty) return Side::forward(D) ? kTestMove : 0;
  return takeable<Side>(board, sq, D, code) ? kTestCapture : 0;
}

// 9 the man can capture, 1 it can step, 0 neither.
template <class Side>
int man_mobility(const int* board, int sq) {
  const int r1 = man_probe<Side, 1>(board, sq);
  if (r1 == kTestCapture) return kTestCapture;
  const int r2 = man_probe<Side, 2>(board, sq);
  if (r2 == kTestCapture) return kTestCapture;
  const int r3 = man_probe<Side, 3>(board, sq);
  if (r3 == kTestCapture) return kTestCapture;
  const int r4 = man_probe<Side, 4>(board, sq);
  if (r4 == kTestCapture) return kTestCapture;
  return r1 | r2 | r3 | r4;
}

template <class Side>
int king_mobility(const int* board, int sq) {
  int result = 0;
  for (int d = 1; d <= 4; ++d) {
    int cur = sq;
    for (int next = kGeometry.next[cur][d]; next >= 0 && board[next] == kEmpty;
         next = kGeometry.next[cur][d]) {
      cur = next;
      result = kTestMove;
    }
    const int next = kGeometry.next[cur][d];
    if (next >= 0 && takeable<Side>(board, cur, d, board[next])) return kTestCapture;
  }
  return result;
}

template <class Side>
int candidates(const int* board, const char* pieces, int* list, int first, int limit, int step) {
  int count = 0;
  bool capturing = false;
  for (int s = first; s < limit; s += step) {
    const char* e = pieces + 3 * s;
    if (e[2] == kEmptyCode) continue;
    const int sq = sq_index(e);
    const int can =
        Side::king(e[2]) ? king_mobility<Side>(board, sq) : man_mobility<Side>(board, sq);
    if (can == kTestCapture) {
      if (!capturing) count = 0;  // the pieces that can only move no longer count
      capturing = true;
      list[count++] = s;
    } else if (can == kTestMove && !capturing) {
      list[count++] = s;
    }
  }
  return count;
}

}  // namespace

int EngineInstance::chkprise(int* list, int first, int limit, int step) {
  return candidates<WhiteCandidates>(tab_pion, adr_blanc, list, first, limit, step);
}

int EngineInstance::chkprisn(int* list) {
  return candidates<BlackCandidates>(tab_pion, adr_noir, list, 0, kSlots, 1);
}

}  // namespace korvan
