// Validation of the leg the human has entered, and whether a piece that has just moved can
// capture again.
#include <cstring>

#include "board/game.h"
#include "board/record_row.h"

namespace korvan {
namespace {

constexpr int kNoValue = -100;  // below the value of any search

// Whether an entry of the black list carries `code` and names `sq`.  The board may hold a
// code that no entry carries there: the pending mark 69 of a white piece equals the code of
// black slot 0.
bool listed_black(const BoardState& b, const char* sq, int code) {
  for (int s = 0; s < kSlots; ++s) {
    const char* e = b.adr_noir + 3 * s;
    if (e[2] == code && e[0] == sq[0] && e[1] == sq[1]) return true;
  }
  return false;
}

// A man looks forward first, then backward.
constexpr int kManOrder[4] = {3, 4, 2, 1};

bool on_board(int row, int col) {
  return row >= 0 && row <= 9 && col >= 0 && col <= 9;
}

}  // namespace

int Game::check(const char* dep, const char* arr, int /*rt: always 0*/) {
  const int code = board.tab_pion[sq_index(dep)];
  if (!is_black(code) || !listed_black(board, dep, code)) return 1;
  if (dep[0] == arr[0] || dep[1] == arr[1]) return 1;
  const int e = dir_of(arr[0] - dep[0], arr[1] - dep[1]);
  auto search = [this](const char* sq, int c, int dir) {
    return is_black_king(c) ? chkdepdn(sq, dir) : chkdepn(sq, dir);
  };
  // The greatest value of any black piece (g) and the chosen piece's own (h), in all
  // directions: the value of a search is 9 per piece its longest capture takes.
  int g = kNoValue, h = kNoValue;
  for (int s = 0; s < kSlots; ++s) {
    const char* entry = board.adr_noir + 3 * s;
    if (entry[2] == kEmptyCode) continue;
    if (search(entry, entry[2], 0) == 0) continue;
    const int v = eva * nbre_prise;
    if (v > g) g = v;
    if (entry[2] == code) h = v;
  }
  const int count = search(dep, code, e);
  const int m = eva > 0 ? eva * nbre_prise : 0;
  if (count == 0) return 2;
  if (m < h) return 3;
  if (m < g && flag != 2) return 4;
  for (int r = 0; r < count; ++r) {
    const int len = static_cast<int>(std::strlen(depl[r]));
    if (depl[r][len - 2] == arr[0] && depl[r][len - 1] == arr[1]) {
      std::memcpy(bestdepl, depl[r], len + 1);
      return 0;
    }
  }
  return 5;
}

// The conditions of the per-direction tests, read without writing the step text or marking.
int Game::chkpris(int slot) {
  const char* entry = board.adr_noir + 3 * slot;
  if (entry[2] == kEmptyCode) return 0;
  const int i = sq_row(entry), j = sq_col(entry);
  const int* t = board.tab_pion;
  bool can_move = false;
  if (is_black_king(entry[2])) {
    for (int d = 1; d <= 4; ++d) {
      int r = i + kDirRow[d], c = j + kDirCol[d];
      if (on_board(r, c) && t[r * 10 + c] == kEmpty) can_move = true;
      while (on_board(r, c) && t[r * 10 + c] == kEmpty) r += kDirRow[d], c += kDirCol[d];
      const int lr = r + kDirRow[d], lc = c + kDirCol[d];
      if (on_board(lr, lc) && is_white(t[r * 10 + c]) && t[lr * 10 + lc] == kEmpty)
        return kTestCapture;
    }
    return can_move ? kTestMove : 0;
  }
  // A man steps forward only (directions 3 and 4) but captures all four ways.
  for (int d : kManOrder) {
    const int r = i + kDirRow[d], c = j + kDirCol[d];
    if (!on_board(r, c)) continue;
    const int lr = r + kDirRow[d], lc = c + kDirCol[d];
    if (d >= 3 && t[r * 10 + c] == kEmpty) can_move = true;
    if (on_board(lr, lc) && is_white(t[r * 10 + c]) && t[lr * 10 + lc] == kEmpty)
      return kTestCapture;
  }
  return can_move ? kTestMove : 0;
}

}  // namespace korvan
