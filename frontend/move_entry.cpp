#include "frontend/move_entry.h"

#include <cstring>

namespace korvan {

namespace {

constexpr char kIncorrect[] = "Incorrect !!!         ";
constexpr int kCanCapture = 9;
constexpr int kCanMove = 1;

}  // namespace

void MoveEntry::click(int column, int row) {
  if (game_.sema == 0) {
    const char arr[3] = {static_cast<char>('0' + row), static_cast<char>('0' + column), '\0'};
    if (game_.check(dep_, arr, game_.rt) == 0)
      accept(arr, column, row);
    else
      refuse(column, row);
    return;
  }
  choose(column, row);
}

void MoveEntry::choose(int column, int row) {
  dep_[0] = static_cast<char>('0' + row);
  dep_[1] = static_cast<char>('0' + column);
  dep_[2] = '\0';
  chosen_column_ = column;
  chosen_row_ = row;
  if (!acceptable(column, row)) return;
  FlagCaseActive = 1;
  s_.CaseActive(s_.win, column, row, 1);
  s_.DessinePion(s_.win, column, row);
  XSync(s_.dpy, False);
  game_.sema = 0;
}

// During a capture sequence only the piece that must go on is accepted; a grey taken piece
// (the mark 69, also the code of black slot 0) never is.
bool MoveEntry::acceptable(int column, int row) const {
  const int code = game_.board.tab_pion[row * 10 + column];
  if (game_.zsv == kAnyPiece) return is_black(code);
  if (game_.zsv < 0 || game_.zsv >= kSlots) return false;
  const char* e = game_.board.adr_noir + 3 * game_.zsv;
  return e[2] != kEmptyCode && e[0] == dep_[0] && e[1] == dep_[1] &&
         code == static_cast<unsigned char>(e[2]);
}

void MoveEntry::drop_choice() {
  if (FlagCaseActive != 1) return;
  s_.CaseActive(s_.win, chosen_column_, chosen_row_, 0);
  s_.DessinePion(s_.win, chosen_column_, chosen_row_);
  FlagCaseActive = 0;
}

void MoveEntry::refuse(int column, int row) {
  FlagCaseActive = 1;  // the chosen square is painted dark again in every case
  drop_choice();
  XSync(s_.dpy, False);
  game_.sema = 1;
  if (is_black(game_.board.tab_pion[row * 10 + column]))
    choose(column, row);
  else
    s_.Ecrit(s_.win, kIncorrect);
}

void MoveEntry::accept(const char* arr, int column, int row) {
  s_.Ecrit(s_.win, kBlankMessage);
  s_.EffacePion(s_.win, chosen_column_, chosen_row_);
  XSync(s_.dpy, False);
  if (game_.flag == 0) ring_.store(game_.board);
  if (game_.eva == kEvaCapture) game_.flag = 2;
  play_steps();
  const int code = game_.board.tab_pion[sq_index(arr)];
  const int slot = black_slot(code);
  const int answer = game_.chkpris(slot);
  const bool goes_on = game_.flag == 2 && (answer == kCanMove || answer == kCanCapture);
  if (!goes_on) game_.rt = game_.board.testd_n(arr);
  s_.DessinePion(s_.win, column, row);
  XSync(s_.dpy, False);
  if (game_.flag == 2 && answer == kCanCapture) {
    game_.zsv = slot;
    game_.sema = 1;
    return;
  }
  end_move();
}

// The leg's steps on the board; each white piece taken stays on its square, grey, marked 69.
void MoveEntry::play_steps() {
  const char* leg = game_.bestdepl;
  const int lng1 = static_cast<int>(std::strlen(leg));
  for (int dp1 = 0; dp1 + kStepLen <= lng1; dp1 += kStepLen) {
    game_.board.depl_n(leg + dp1 + 1, leg + dp1 + 3);
    const char code = leg[dp1];
    if (code == kEmptyCode) continue;
    game_.board.sup2_bla(code);
    int gx = 0, gy = 0;
    game_.board.pionsaute(code, 'B', gx, gy);
    if (game_.ctrtemp < kMaxTaken) {
      game_.temp[game_.ctrtemp++] = code;
      game_.temp[game_.ctrtemp] = '\0';
    }
    s_.ModifiePion(s_.win, gy, gx);
    XSync(s_.dpy, False);
  }
}

void MoveEntry::end_move() {
  if (game_.temp[0] != '\0') Delsup();
  game_.flag = 0;
  game_.zsv = kAnyPiece;
  game_.rt = 0;
  machine_.play();
  game_.sema = 1;
}

void MoveEntry::Delsup() {
  const int lng1 = static_cast<int>(std::strlen(game_.temp));
  for (int dp1 = 0; dp1 < lng1; ++dp1) {
    const char code = game_.temp[dp1];
    game_.board.sup_blan(code);
    int gx = 0, gy = 0;
    game_.board.pionsaute(code, 'B', gx, gy);
    s_.EffacePion(s_.win, gy, gx);
  }
  game_.temp[0] = '\0';
  game_.ctrtemp = 0;
}

}  // namespace korvan
