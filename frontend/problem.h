// Problem set-up: one click cycles what stands on a square, for one side.
#pragma once

#include "board/board_state.h"

namespace korvan {

// side 'G' edits the white list, anything else the black one.  On the square: nothing -> a man
// (a king on the side's crowning row) -> a king -> nothing; a piece of the other side is
// replaced.  With twenty pieces of the side already standing, a new piece is not placed and
// nothing changes.  Always 0.
int Problem(BoardState& b, const char* square, char side);

}  // namespace korvan
