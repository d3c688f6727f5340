// Helpers for the tests of the human-side searches: rows written briefly, and the lattice
// position on which a man can take sixteen pieces.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "board/game.h"
#include "tests/support/position.h"

namespace korvan::test {

// A row as its first from square and last to square, "x" between them when the first step
// takes a piece, "-" when not: "54x32", "90-81".
inline std::string brief(const char* row) {
  const std::size_t len = std::strlen(row);
  if (len < static_cast<std::size_t>(kStepLen)) return "?" + std::string(row);
  return std::string(row + 1, 2) + (row[0] == kEmptyCode ? "-" : "x") +
         std::string(row + len - 2, 2);
}

inline std::vector<std::string> briefs(const Game& g, int count) {
  std::vector<std::string> out;
  for (int r = 0; r < count; ++r) out.push_back(brief(g.depl[r]));
  return out;
}

// Whether every row is a chain of whole steps, each starting where the one before ended, whose
// first step (if it captures) carries the code of the piece just before its landing square.
inline bool rows_well_formed(const Game& g, int count, const BoardState& before) {
  for (int r = 0; r < count; ++r) {
    const char* row = g.depl[r];
    const std::size_t len = std::strlen(row);
    if (len == 0 || len % kStepLen != 0 || len > static_cast<std::size_t>(kRowChars)) return false;
    for (std::size_t s = kStepLen; s < len; s += kStepLen)
      if (row[s] != kEmptyCode || row[s + 1] != row[s - 2] || row[s + 2] != row[s - 1])
        return false;
    if (row[0] != kEmptyCode) {
      const int d = dir_of(row[3] - row[1], row[4] - row[2]);
      const int taken = (sq_row(row + 3) - kDirRow[d]) * 10 + sq_col(row + 3) - kDirCol[d];
      if (before.tab_pion[taken] != row[0]) return false;
    }
  }
  return true;
}

// White men on the sixteen squares of rows 2, 4, 6, 8 and columns 1, 3, 5, 7: around them lie
// the 25 squares of odd rows and even columns, on which a man jumping over them lands.
inline std::string lattice_whites() {
  std::string out;
  for (int r = 2; r <= 8; r += 2)
    for (int c = 1; c <= 7; c += 2) out += " w" + std::to_string(r * 10 + c);
  return out;
}

}  // namespace korvan::test
