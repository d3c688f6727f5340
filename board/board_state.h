// A position and the small operations that change it, plus the per-direction tests of the
// black pieces.  The game holds one BoardState; each engine instance holds its own.  Every
// operation touches only the state it is called on.
//
// The operations trust their arguments: a square passed holds a piece of the side named, a code
// passed is a real piece code of that side.  Callers guarantee it.
#pragma once

#include <cstring>

#include "board/codes.h"

namespace korvan {

// The constant lists: the start position and the empty list of problem set-up.
extern const char adr_blancini[kListSize];
extern const char adr_noirini[kListSize];
extern const char tabvid[kListSize];
// The game's lists at program start: the start squares, every entry empty.
extern const char adr_blanc_empty[kListSize];
extern const char adr_noir_empty[kListSize];

// Each square's two digits, row then column: the steps are written at every node of a search.
struct SquareDigits {
  char text[100][2] = {};
};

constexpr SquareDigits make_square_digits() {
  SquareDigits d;
  for (int sq = 0; sq < 100; ++sq) {
    d.text[sq][0] = static_cast<char>('0' + sq / 10);
    d.text[sq][1] = static_cast<char>('0' + sq % 10);
  }
  return d;
}

constexpr SquareDigits kSquareDigits = make_square_digits();

struct BoardState {
  int tab_pion[100] = {};     // index row * 10 + column; only the 50 dark squares are used
  char adr_blanc[kListSize];  // white pieces: 20 entries (row digit, column digit, code)
  char adr_noir[kListSize];   // black pieces
  char str[kStepSize] = {};   // step text written by the per-direction tests

  BoardState();  // the game's state at program start: zero board, lists with every entry empty

  char* white_entry(int code) { return adr_blanc + 3 * white_slot(code); }
  char* black_entry(int code) { return adr_noir + 3 * black_slot(code); }

  // Moving, without taking or crowning.
  void depl_b(const char* from, const char* to);
  void depl_n(const char* from, const char* to);
  // Removing a taken piece: the entry becomes 'D' (its digits stay).  1 if it was a king.
  int sup_blan(char code);
  int sup_noir(char code);
  // Marks a white piece taken by the human's unfinished sequence: 69 on square and entry.
  int sup2_bla(char code);
  // Writes code on the square named by its slot's entry (lifts a capture mark).
  void remet_b(char code);
  void remet_n(char code);
  // Crowning on the far row: 1 crowned, 0 not.
  int testd_b(const char* sq);
  int testd_n(const char* sq);
  // Locates a piece from its code ('N' black, anything else white): row and column.
  void pionsaute(char code, char side, int& gx, int& gy) const;
  // Rebuilds the board from both lists / clears the dark squares.
  void init_damier();
  void raz_damier();

  // Per-direction tests of a black man (0 nothing, 1 plain step, 9 capture).
  int evdp1ng1(const char* sq);
  int evdp1ng2(const char* sq);
  int evdp1ng3(const char* sq);
  int evdp1ng4(const char* sq);
  // Per-direction tests of a black king (0 nothing, 1 slide, 9 capture).
  int evdp1dn1(const char* sq);
  int evdp1dn2(const char* sq);
  int evdp1dn3(const char* sq);
  int evdp1dn4(const char* sq);
  // One-square probe, for kings of either side: 1 when the neighbour in dir is empty.
  int evadp1nd(int dir, const char* sq);
  int evadp1bd(int dir, const char* sq) { return evadp1nd(dir, sq); }

  // Writes one step "code from to" at str + offset, with a NUL after it (squares as indices).
  void write_step(int offset, char code, int from, int to) {
    char* p = str + offset;
    p[0] = code;
    std::memcpy(p + 1, kSquareDigits.text[from], 2);
    std::memcpy(p + 3, kSquareDigits.text[to], 2);
    p[5] = '\0';
  }
};

// Inline: the engine's move application runs them at every node of the look-ahead.
inline void BoardState::depl_b(const char* from, const char* to) {
  char* e = white_entry(tab_pion[sq_index(from)]);
  e[0] = to[0];
  e[1] = to[1];
  tab_pion[sq_index(from)] = kEmpty;
  tab_pion[sq_index(to)] = e[2];
}

inline void BoardState::depl_n(const char* from, const char* to) {
  char* e = black_entry(tab_pion[sq_index(from)]);
  e[0] = to[0];
  e[1] = to[1];
  tab_pion[sq_index(from)] = kEmpty;
  tab_pion[sq_index(to)] = e[2];
}

inline int BoardState::sup_blan(char code) {
  char* e = white_entry(code);
  e[2] = kEmptyCode;
  tab_pion[sq_index(e)] = kEmpty;
  return is_white_king(code) ? 1 : 0;
}

inline int BoardState::sup_noir(char code) {
  char* e = black_entry(code);
  e[2] = kEmptyCode;
  tab_pion[sq_index(e)] = kEmpty;
  return is_black_king(code) ? 1 : 0;
}

using SquareTest = int (BoardState::*)(const char*);

// Dispatch tables indexed by direction (entry 0 repeats entry 1).
constexpr SquareTest kBlackManTests[5] = {&BoardState::evdp1ng1, &BoardState::evdp1ng1,
                                          &BoardState::evdp1ng2, &BoardState::evdp1ng3,
                                          &BoardState::evdp1ng4};
constexpr SquareTest kBlackKingTests[5] = {&BoardState::evdp1dn1, &BoardState::evdp1dn1,
                                           &BoardState::evdp1dn2, &BoardState::evdp1dn3,
                                           &BoardState::evdp1dn4};

}  // namespace korvan
