// The game's state and the rules applied to the human's (black) side: the move searches that
// list what one black piece may play now, the validation of an entered leg, and whether a piece
// that has just moved can capture again.  Event-loop thread only.
#pragma once

#include "board/board_state.h"

namespace korvan {

constexpr int kAnyPiece = 255;  // zsv when no capture sequence is under way
constexpr int kMaxTaken = 16;   // pieces one sequence can take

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
};

}  // namespace korvan
