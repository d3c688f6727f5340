// The human's leg on the game's state, between the front end's drawing: the steps played, the
// pieces taken marked until the move is complete, then removed together.
#include "board/game.h"

namespace korvan {

namespace {

constexpr int kCanCapture = 9;
constexpr int kCanMove = 1;

}  // namespace

char Game::play_step(int dp1) {
  const char* step = bestdepl + dp1;
  board.depl_n(step + 1, step + 3);
  const char code = step[0];
  if (code == kEmptyCode) return code;
  board.sup2_bla(code);
  // Every white piece fits: no sequence takes more pieces than white has.
  if (ctrtemp < kMaxTaken) {
    temp[ctrtemp++] = code;
    temp[ctrtemp] = '\0';
  }
  return code;
}

bool Game::end_leg(const char* arr) {
  const int slot = black_slot(board.tab_pion[sq_index(arr)]);
  const int answer = chkpris(slot);
  // A man that passes row 0 in a capture that goes on is not crowned.
  const bool goes_on = flag == 2 && (answer == kCanMove || answer == kCanCapture);
  if (!goes_on) rt = board.testd_n(arr);
  if (flag == 2 && answer == kCanCapture) {
    zsv = slot;
    sema = 1;
    return true;
  }
  return false;
}

int Game::remove_taken(int* squares) {
  int n = 0;
  for (int k = 0; k < ctrtemp && temp[k] != '\0'; ++k) {
    const char code = temp[k];
    board.sup_blan(code);
    int gx = 0, gy = 0;
    board.pionsaute(code, 'B', gx, gy);
    squares[n++] = gx * 10 + gy;
  }
  temp[0] = '\0';
  ctrtemp = 0;
  return n;
}

}  // namespace korvan
