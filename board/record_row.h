// What the move searches share: how a search keeps, in a 19-row move
// list, the sequences (or, on the human side, the first legs) that take the most pieces.
#pragma once

#include <algorithm>
#include <cstring>

#include "board/codes.h"

namespace korvan {

// From this level on, a first leg is kept only when it differs from the last counted row.  A
// sequence this deep reaches its end by many orders of the same pieces, each order recording
// the same first leg again: unchecked, they would fill the 18 rows with one leg and leave the
// first legs of the other directions uncounted, so a legal leg would be refused.  Shorter
// sequences keep one row per way of reaching their end, as the human side always listed them,
// and a position whose sequences end at 16 or fewer lists exactly the rows it always did.
constexpr int kDistinctLegsFrom = 16;

// Copies a move text into a row; the texts handed in never exceed kRowChars, the bound only
// makes sure that no position can write past the row.
inline void copy_row(MoveRow& row, const char* text) {
  const std::size_t n = std::min<std::size_t>(std::strlen(text), kRowChars);
  std::memcpy(row, text, n);
  row[n] = '\0';
}

// The record rule: the index of the row that a sequence of `level` captures goes into, or -1
// when a longer sequence is known.  A longer sequence drops every row kept before it.  Only 18
// rows are counted; after them the scratch row 18 takes each further one.
inline int record_slot(int& count, int& nbre_prise, int level) {
  if (nbre_prise > level) return -1;
  if (nbre_prise < level) {
    nbre_prise = level;
    count = 0;
  }
  const int row = count;
  if (count < kCountedRows) ++count;
  return row;
}

// Keeps `text`, the first leg of a sequence that has reached `level` captures, when no longer
// sequence is known.  A longer sequence drops every row kept before it.  Only 18 rows are
// counted; after them the scratch row 18 takes each further one.  From kDistinctLegsFrom on, a
// leg equal to the last counted row is not kept again.
inline void record_row(MoveRow* rows, int& count, int& nbre_prise, int level, const char* text) {
  if (level >= kDistinctLegsFrom && nbre_prise == level && count > 0 &&
      std::strcmp(rows[count - 1], text) == 0)
    return;
  const int row = record_slot(count, nbre_prise, level);
  if (row >= 0) copy_row(rows[row], text);
}

}  // namespace korvan
