/*
 * Edits a position during problem set-up, one click at a time, keeping the side's piece list and
 * the board grid tab_pion in step. Problem first looks for the side's own piece on the square and
 * cycles it. Otherwise it places a man or king in a free slot and clears any piece of the other
 * side standing there.
 */
#include "frontend/problem.h"

#include <cstring>

namespace korvan {

namespace {

// Two blanks and the empty code: the form that save_file accepts for an entry emptied during
// set-up.
constexpr char kNoEntry[] = "  D";  // an empty entry during set-up names no square

bool stands_on(const char* entry, const char* square) {
  return entry[2] != kEmptyCode && entry[0] == square[0] && entry[1] == square[1];
}

// Crowns a man or removes a king standing in this entry.
void cycle_piece(BoardState& b, char* entry, bool white) {
  const int code = static_cast<unsigned char>(entry[2]);
  const bool king = white ? is_white_king(code) : is_black_king(code);
  if (king) {
    // The board square is cleared before the entry's digits are blanked, since sq_index reads
    // them.
    b.tab_pion[sq_index(entry)] = kEmpty;
    std::memcpy(entry, kNoEntry, 3);
    return;
  }
  entry[2] = static_cast<char>(white ? code - kCrownShift : code + kCrownShift);
  b.tab_pion[sq_index(entry)] = static_cast<unsigned char>(entry[2]);
}

}  // namespace

int Problem(BoardState& b, const char* square, char side) {
  const bool white = side == 'G';
  char* list = white ? b.adr_blanc : b.adr_noir;
  char* other = white ? b.adr_noir : b.adr_blanc;
  int free_slot = -1;
  for (int s = 0; s < kSlots; ++s) {
    char* e = list + 3 * s;
    if (stands_on(e, square)) {
      cycle_piece(b, e, white);
      return 0;
    }
    // The last empty slot seen is kept. The code base + slot ties the piece to its slot, as
    // save_file's check requires.
    if (e[2] == kEmptyCode) free_slot = s;
  }
  if (free_slot < 0) return 0;  // twenty pieces already: nothing changes
  const bool crowning_row = white ? sq_row(square) == 9 : sq_row(square) == 0;
  const int base = white ? (crowning_row ? kWhiteKingBase : kWhiteManBase)
                         : (crowning_row ? kBlackKingBase : kBlackManBase);
  char* e = list + 3 * free_slot;
  e[0] = square[0];
  e[1] = square[1];
  e[2] = static_cast<char>(base + free_slot);
  b.tab_pion[sq_index(square)] = base + free_slot;
  for (int s = 0; s < kSlots; ++s) {
    char* o = other + 3 * s;
    if (stands_on(o, square)) {
      std::memcpy(o, kNoEntry, 3);
      break;
    }
  }
  return 0;
}

}  // namespace korvan
