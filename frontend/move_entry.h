// The human's move with the mouse: a click on one of his pieces, then a click on the arrival
// square, one leg at a time for a capture of several pieces.  Every leg is validated before any
// of it is played; when the move is complete the computer answers at once.
#pragma once

#include "board/game.h"
#include "frontend/take_back.h"
#include "frontend/x_screen.h"
#include "player/machine.h"

namespace korvan {

class MoveEntry {
 public:
  MoveEntry(XScreen& screen, Game& game, TakeBackRing& ring, Machine& machine)
      : s_(screen), game_(game), ring_(ring), machine_(machine) {}

  // A button-1 click on the dark square (column, row) while a game is on: the arrival of the
  // chosen piece when one is chosen, else the choice of a piece.
  void click(int column, int row);
  // Removes the white pieces taken so far in the sequence, from the game and from the screen.
  void Delsup();
  // Gives up the chosen piece, if any: its square loses its highlight.
  void drop_choice();

  int FlagCaseActive = 0;  // 1 while the chosen piece's square is highlighted

 private:
  void choose(int column, int row);
  bool acceptable(int column, int row) const;
  void refuse(int column, int row);
  void accept(const char* arr, int column, int row);
  void end_move();

  XScreen& s_;
  Game& game_;
  TakeBackRing& ring_;
  Machine& machine_;
  // The chosen square, kept apart from the squares that locating a taken piece gives.
  char dep_[3] = {};
  int chosen_column_ = 0, chosen_row_ = 0;
};

}  // namespace korvan
