// Test helpers: build a BoardState from a picture of the board, and name squares by the
// standard numbers 1..50 of the rules of the game.
#pragma once

#include <string>

#include "board/board_state.h"

namespace korvan::test {

// The start position: the start lists and the board rebuilt from them.
BoardState start_position();

// A picture lists the 50 dark squares row by row, row 0 (white's home row) first, five a row;
// white space is ignored, so a row is written " . . . . ." (even rows, dark squares on odd
// columns) or ". . . . . " (odd rows).  '.' empty, 'w' white man, 'W' white king, 'b' black man,
// 'B' black king, 'x' the mark 69 (a white piece taken in an unfinished sequence, with no list
// entry).  Pieces get the slots 0, 1, 2 ... of their side in reading order; unused entries are
// "  D".
BoardState from_picture(const std::string& picture);

// The same position as a picture (marks 67/69 shown as 'c'/'x'), for failure messages.
std::string to_picture(const BoardState& s);

// Standard square number n (1..50) as this program's "rc" text.  In the standard notation the
// side that starts on 31..50 and moves up is this program's black.
std::string square(int n);
// The reverse: "rc" text (two digits) to the standard number.
int number(const char* sq);

// A position listed by standard numbers: "W:1,2,K7 B:45,K30" ('K' a king).  Slots in list order.
BoardState from_numbers(const std::string& white, const std::string& black);

// A position listed by squares: "b54 w43 W87 B90" (kind letter as in a picture, then the row
// and column digits).  Slots in list order.
BoardState from_squares(const std::string& pieces);

// A position listed by slots, one side at a time: "s0=w23 s2=W03" puts a white man on square 23
// in slot 0 and a white king on 03 in slot 2; the slots not named stay empty.  For positions
// whose result depends on which slot a piece is in (the slices of the instances, the order in
// which candidates are tried).
BoardState from_slots(const std::string& white, const std::string& black);

// Whether two states hold the same board and lists.
bool same_position(const BoardState& a, const BoardState& b);

}  // namespace korvan::test
