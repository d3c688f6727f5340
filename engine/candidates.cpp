// Candidate pieces: the pieces of one side that deserve a move generator.  The compulsory
// capture is applied piece by piece here: as soon as one examined piece can capture, only the
// capturing pieces are listed.  The probing is that of the generators' first capture level, so a
// piece listed as capturing yields captures and a piece listed as able to move yields a move.
#include "engine/engine_instance.h"

namespace korvan {
namespace {

struct WhiteCandidates {
  static bool enemy(int code) { return code > kEmpty; }
  static bool forward(int d) { return d <= 2; }
  static bool king(int code) { return is_white_king(code); }
};

struct BlackCandidates {
  static bool enemy(int code) { return code <= kWhiteMark; }
  static bool forward(int d) { return d >= 3; }
  static bool king(int code) { return is_black_king(code); }
};

// The enemy piece on (xi, xj) can be taken in d: the square beyond it is on the board and empty.
template <class Side>
bool takeable(const int* board, int xi, int xj, int d) {
  if (!Side::enemy(board[xi * 10 + xj]) || at_edge(xi, xj, d)) return false;
  return board[(xi + kDirRow[d]) * 10 + xj + kDirCol[d]] == kEmpty;
}

// 9 the man can capture, 1 it can step, 0 neither.
template <class Side>
int man_mobility(const int* board, int i, int j) {
  int result = 0;
  for (int d = 1; d <= 4; ++d) {
    if (at_edge(i, j, d)) continue;
    const int ni = i + kDirRow[d], nj = j + kDirCol[d];
    if (Side::forward(d) && board[ni * 10 + nj] == kEmpty) result = kTestMove;
    if (takeable<Side>(board, ni, nj, d)) return kTestCapture;
  }
  return result;
}

template <class Side>
int king_mobility(const int* board, int i, int j) {
  int result = 0;
  for (int d = 1; d <= 4; ++d) {
    int ci = i, cj = j;
    while (!at_edge(ci, cj, d) && board[(ci + kDirRow[d]) * 10 + cj + kDirCol[d]] == kEmpty) {
      ci += kDirRow[d];
      cj += kDirCol[d];
      result = kTestMove;
    }
    if (!at_edge(ci, cj, d) && takeable<Side>(board, ci + kDirRow[d], cj + kDirCol[d], d))
      return kTestCapture;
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
    const int i = sq_row(e), j = sq_col(e);
    const int can =
        Side::king(e[2]) ? king_mobility<Side>(board, i, j) : man_mobility<Side>(board, i, j);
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
