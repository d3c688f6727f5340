// What the human-side move searches share: their result codes, and how a search keeps, in a 19-row
// move list, the first legs of the sequences that take the most pieces.
#pragma once

#include <algorithm>
#include <cstring>

#include "board/codes.h"

namespace korvan {

// Results of the per-direction tests, and the kinds of moves a search found (eva).
constexpr int kFoundStep = 1;     // a plain step or slide
constexpr int kFoundCapture = 9;  // a capture; also the value of one piece taken
constexpr int kEvaPlain = 0;
constexpr int kEvaNoKingMove = -1;

constexpr int kCaptureLevels = 16;  // a sequence is followed to at most 16 captures
constexpr int kPathLevels = 15;     // the capture of the last level is never stored

// Copies a move text into a row; the texts handed in never exceed kRowChars, the bound only
// makes sure that no position can write past the row.
inline void copy_row(MoveRow& row, const char* text) {
  const std::size_t n = std::min<std::size_t>(std::strlen(text), kRowChars);
  std::memcpy(row, text, n);
  row[n] = '\0';
}

// Keeps `text`, the first leg of a sequence that has reached `level` captures, when no longer
// sequence is known.  A longer sequence drops every row kept before it.  Only 18 rows are
// counted; after them the scratch row 18 takes each further one.  At the last level the same
// first leg is met once per way of finishing, so it is kept only when it differs from the last
// counted row.
inline void record_row(MoveRow* rows, int& count, int& nbre_prise, int level, const char* text) {
  if (nbre_prise > level) return;
  if (nbre_prise < level) {
    copy_row(rows[0], text);
    count = 1;
    nbre_prise = level;
    return;
  }
  if (level == kCaptureLevels && count > 0 && std::strcmp(rows[count - 1], text) == 0) return;
  copy_row(rows[count], text);
  if (count < kCountedRows) ++count;
}

}  // namespace korvan
