// Test helper: a black move entered leg by leg on the game's state, as the front end enters it
// between its drawing.
#pragma once

#include <string>

#include "board/game.h"

namespace korvan::test {

struct EnteredMove {
  int legs = 0;           // legs accepted, up to the first refused one
  bool complete = false;  // the last accepted leg ended the move
};

// squares: "54 36 18", one leg per neighbouring pair.  Each leg is checked, played and its end
// decided; once the move is complete the pieces taken are removed.  Stops at a refused leg, or
// after the leg that ends the move.
EnteredMove enter_move(Game& g, const std::string& squares);

}  // namespace korvan::test
