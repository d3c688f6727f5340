/*
 * Enters the move leg by leg on the game: each neighbouring pair is checked, played and its end
 * decided; after the leg that ends the move the taken pieces are removed and the game's flag and
 * zsv are reset.
 */
#include "tests/support/human_move.h"

#include <sstream>
#include <vector>

namespace korvan::test {

EnteredMove enter_move(Game& g, const std::string& squares) {
  std::istringstream in(squares);
  std::vector<std::string> sq;
  for (std::string s; in >> s;) sq.push_back(s);
  EnteredMove m;
  for (size_t k = 0; k + 1 < sq.size(); ++k) {
    if (g.check(sq[k].c_str(), sq[k + 1].c_str(), 0) != 0) return m;
    ++m.legs;
    g.play_leg([](char) {});
    if (g.end_leg(sq[k + 1].c_str())) continue;
    int removed[kMaxTaken];
    g.remove_taken(removed);
    g.flag = 0;
    g.zsv = kAnyPiece;
    m.complete = true;
    return m;
  }
  return m;
}

}  // namespace korvan::test
