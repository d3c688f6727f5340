// The game's state and the rules applied to the human's (black) side: the move searches that
// list what one black piece may play now, the validation of an entered leg, and whether a piece
// that has just moved can capture again.  Event-loop thread only.
#pragma once

#include <cstring>

#include "board/board_state.h"

namespace korvan {

constexpr int kAnyPiece = 255;  // zsv when no capture sequence is under way
// Pieces one sequence can take: a man takes 16 at most, but a flying king can take every white
// piece of a position set up by hand.
constexpr int kMaxTaken = kSlots;

struct Game {
  BoardState board;  // tab_pion, adr_blanc, adr_noir, str

  // Results of the last human-side search (chkdepn, chkdepdn).
  MoveRow depl[kPieceRows] = {};
  int nbre_prise = 0;  // pieces taken by every listed move; 0 for plain moves
  int eva = 0;         // 9 captures, 0 plain moves (or a man without a move), -1 a king without one

  MoveRow bestdepl = {};  // the move to be played
  int flag = 9;           // 9 no game or game over, 0 the human to move, 2 a capture sequence
  int niveau = 1;         // level 1 to 5

  // The human's turn, between the clicks of a move.
  int sema = 1;         // 1 the next board click chooses a piece, 0 it names the arrival square
  int zsv = kAnyPiece;  // any black piece may be chosen, else only this slot (it must go on)
  char temp[kMaxTaken + 1] = {};  // codes of the white pieces taken so far in the sequence
  int ctrtemp = 0;                // how many of them
  int rt = 0;                     // the last crowning of a black man (1), else 0

  // What one black man / king may play now: plain moves, or the first legs of the sequences
  // that take the most pieces.  dir 1..4 limits the first step, 0 for all four.  Returns the
  // number of rows written to depl (0 to 18); sets nbre_prise and eva.
  int chkdepn(const char* square, int dir);
  int chkdepdn(const char* square, int dir);
  // Validates the leg dep -> arr: 0 legal (bestdepl holds it), 1 to 5 refused.
  int check(const char* dep, const char* arr, int rt);
  // Whether the black piece of this slot can capture now (9), only move (1), or neither (0).
  int chkpris(int slot);

  // ---- an accepted leg (in bestdepl) played on the game's state ----
  // Plays the leg step by step; a capture sets flag 2.  Each white piece taken stays on its
  // square marked 69 and is noted in temp; shown(code) follows each such mark.
  template <class Shown>
  void play_leg(Shown&& shown) {
    if (eva == kEvaCapture) flag = 2;
    const int lng1 = static_cast<int>(std::strlen(bestdepl));
    for (int dp1 = 0; dp1 + kStepLen <= lng1; dp1 += kStepLen) {
      const char code = play_step(dp1);
      if (code != kEmptyCode) shown(code);
    }
  }
  // After the leg that ended on arr: true when the piece must take again (it alone may be
  // chosen next), else the move is complete and a man that ended on row 0 is crowned.
  bool end_leg(const char* arr);
  // Removes the white pieces noted in temp from board and list and empties temp; their
  // squares (row * 10 + column) go to squares, which holds kMaxTaken.  Returns their count.
  int remove_taken(int* squares);

 private:
  char play_step(int dp1);  // the step at dp1 of bestdepl; returns the code taken, or 'D'
};

}  // namespace korvan
