#include "frontend/move_entry.h"

namespace korvan {

namespace {

constexpr char kIncorrect[] = "Incorrect !!!         ";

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
  // Each white piece taken is shown grey where it stands until the move is complete.
  game_.play_leg([this](char code) {
    int gx = 0, gy = 0;
    game_.board.pionsaute(code, 'B', gx, gy);
    s_.ModifiePion(s_.win, gy, gx);
    XSync(s_.dpy, False);
  });
  const bool goes_on = game_.end_leg(arr);
  s_.DessinePion(s_.win, column, row);
  XSync(s_.dpy, False);
  if (!goes_on) end_move();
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
  int squares[kMaxTaken];
  const int n = game_.remove_taken(squares);
  for (int k = 0; k < n; ++k) s_.EffacePion(s_.win, squares[k] % 10, squares[k] / 10);
}

}  // namespace korvan
