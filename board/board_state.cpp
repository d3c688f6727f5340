/*
 * Defines the constant piece lists and the out-of-line BoardState operations that take, mark,
 * restore, crown and locate pieces, and that clear or rebuild the board. Each piece lives in two
 * places: its code on a tab_pion square and its list entry (row digit, column digit, code). The
 * operations change both together so that they keep agreeing. init_damier recomputes the board
 * from the lists alone.
 */
#include "board/board_state.h"

#include <cstring>

namespace korvan {

const char adr_blancini[kListSize] = "01003105207309410512614716818921:23;25<27=29>30?32@34A36B38C";
const char adr_noirini[kListSize] = "90E92F94G96H98I81J83K85L87M89N70O72P74Q76R78S61T63U65V67W69X";
const char tabvid[kListSize] = "  D  D  D  D  D  D  D  D  D  D  D  D  D  D  D  D  D  D  D  D";
const char adr_blanc_empty[kListSize] =
    "01D03D05D07D09D10D12D14D16D18D21D23D25D27D29D30D32D34D36D38D";
const char adr_noir_empty[kListSize] =
    "90D92D94D96D98D81D83D85D87D89D70D72D74D76D78D61D63D65D67D69D";

// tab_pion stays zero; it holds pieces only once init_damier reads the lists.
BoardState::BoardState() {
  std::memcpy(adr_blanc, adr_blanc_empty, kListSize);
  std::memcpy(adr_noir, adr_noir_empty, kListSize);
}

// The entry keeps its digits, so remet_b can later find the square and write the code back.
int BoardState::sup2_bla(char code) {
  char* e = white_entry(code);
  e[2] = static_cast<char>(kBlackMark);
  tab_pion[sq_index(e)] = kBlackMark;
  return is_white_king(code) ? 1 : 0;
}

void BoardState::remet_b(char code) {
  tab_pion[sq_index(white_entry(code))] = code;
}

void BoardState::remet_n(char code) {
  tab_pion[sq_index(black_entry(code))] = code;
}

// Only row 9 crowns white: for "93" the square read is 93.
int BoardState::testd_b(const char* sq) {
  if (sq[0] != '9') return 0;
  const int code = tab_pion[90 + sq_col(sq)];
  if (code < kWhiteManBase || code >= kEmpty) return 0;
  char* e = white_entry(code);
  e[2] = static_cast<char>(code - kCrownShift);
  tab_pion[sq_index(e)] = e[2];
  return 1;
}

int BoardState::testd_n(const char* sq) {
  if (sq[0] != '0') return 0;
  const int code = tab_pion[sq_col(sq)];
  if (code < kBlackManBase || code >= kBlackKingBase) return 0;
  char* e = black_entry(code);
  e[2] = static_cast<char>(code + kCrownShift);
  tab_pion[sq_index(e)] = e[2];
  return 1;
}

// Reads the entry from its code's slot, not the board, so a marked piece is still found.
void BoardState::pionsaute(char code, char side, int& gx, int& gy) const {
  const char* e = side == 'N' ? adr_noir + 3 * black_slot(code) : adr_blanc + 3 * white_slot(code);
  gx = e[0] - '0';
  gy = e[1] - '0';
}

// Dark squares start at column (row + 1) % 2: row 0 gives 1, 3 … 9 and row 1 gives 0, 2 … 8.
void BoardState::raz_damier() {
  for (int row = 0; row < 10; ++row)
    for (int col = (row + 1) % 2; col < 10; col += 2) tab_pion[row * 10 + col] = kEmpty;
}

// Lists can come from outside (the save file, a take-back slot): an entry whose square is not
// two digits is skipped rather than used as an index.
void BoardState::init_damier() {
  // Clearing first keeps pieces that left a square from leaving their code behind.
  raz_damier();
  for (int s = 0; s < kSlots; ++s) {
    const char* lists[2] = {adr_noir + 3 * s, adr_blanc + 3 * s};
    // Black is written before white in each slot, so if both name one square, white's code stays.
    for (const char* e : lists)
      if (e[2] != kEmptyCode && is_square_text(e)) tab_pion[sq_index(e)] = e[2];
  }
}

}  // namespace korvan
