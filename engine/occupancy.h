// Which dark squares hold a white piece, a black piece or nothing, as bits of one word, kept by
// the engine's move application beside tab_pion.  The candidate lists are asked for at every
// node of the look-ahead; with these sets "which squares could a man capture from" is a few
// shifts for the whole board instead of four probes per piece.
//
// The layout leaves one unused bit after every second row, so that each diagonal neighbour is a
// fixed shift away and a shift off the board's side lands on an unused bit, never on a square:
//   row 2m,     column 2k + 1  ->  bit 11m + k
//   row 2m + 1, column 2k      ->  bit 11m + 5 + k
#pragma once

#include <cstdint>

#include "board/codes.h"

namespace korvan {

using Bits = std::uint64_t;

constexpr int kGhostBit = 10;  // an unused bit: light squares map to it, so they test as nothing

constexpr int bit_of_square(int sq) {
  const int row = sq / 10, col = sq % 10;
  if ((row + col) % 2 == 0) return kGhostBit;
  return 11 * (row / 2) + (row % 2 == 1 ? 5 : 0) + col / 2;
}

constexpr int kBits = 54;

struct BitTable {
  signed char bit[100] = {};       // the bit of each square
  signed char square[kBits] = {};  // the square of each bit, 0 for the unused ones
};

constexpr BitTable make_bit_table() {
  BitTable t;
  for (int sq = 0; sq < 100; ++sq) {
    t.bit[sq] = static_cast<signed char>(bit_of_square(sq));
    if (bit_of_square(sq) != kGhostBit) t.square[bit_of_square(sq)] = static_cast<signed char>(sq);
  }
  return t;
}

constexpr BitTable kBitOf = make_bit_table();

constexpr Bits make_board_mask() {
  Bits m = 0;
  for (int sq = 0; sq < 100; ++sq)
    if (bit_of_square(sq) != kGhostBit) m |= Bits{1} << bit_of_square(sq);
  return m;
}

constexpr Bits kDarkSquares = make_board_mask();

struct RowMasks {
  Bits row[10] = {};
};

constexpr RowMasks make_row_masks() {
  RowMasks m;
  for (int sq = 0; sq < 100; ++sq)
    if (bit_of_square(sq) != kGhostBit) m.row[sq / 10] |= Bits{1} << bit_of_square(sq);
  return m;
}

constexpr RowMasks kRows = make_row_masks();

inline Bits bit_at(int sq) {
  return Bits{1} << kBitOf.bit[sq];
}

inline Bits square_bit(const char* sq) {
  return bit_at(sq_index(sq));
}

// The number of squares in x, in straight code: the build targets no particular processor, so
// the compiler's own count would be a library call.
constexpr int count_squares(Bits x) {
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// The bit offset of one step in direction d, by the layout above.
constexpr int kBitStep[5] = {6, 6, 5, -6, -5};

// The squares whose neighbour n steps away in direction D is in x.
template <int D, int N = 1>
constexpr Bits from_squares(Bits x) {
  constexpr int shift = kBitStep[D] * N;
  return shift > 0 ? x >> shift : (x << -shift) & kDarkSquares;
}

// The squares that are the neighbours n steps away in direction D of the squares of x.
template <int D, int N = 1>
constexpr Bits to_squares(Bits x) {
  constexpr int shift = kBitStep[D] * N;
  return shift > 0 ? (x << shift) & kDarkSquares : x >> -shift;
}

struct Occupancy {
  Bits white = 0;  // squares whose code is below 68
  Bits black = 0;  // squares whose code is above 68
  Bits kings = 0;  // squares holding a king of either side

  Bits empty() const { return kDarkSquares & ~(white | black); }

  // A sequence may end where it began: the origin is cleared before the destination is set.
  // The squares are tab_pion indices, which the move application has worked out already.
  void move(bool is_white, int from, int to) {
    const Bits f = bit_at(from), t = bit_at(to);
    Bits& side = is_white ? white : black;
    side = (side & ~f) | t;
    if (kings & f) kings = (kings & ~f) | t;
  }
  void remove(bool is_white, int sq) {
    const Bits b = ~bit_at(sq);
    (is_white ? white : black) &= b;
    kings &= b;
  }
  void put(bool is_white, int sq, bool king) {
    const Bits b = bit_at(sq);
    (is_white ? white : black) |= b;
    if (king) kings |= b;
  }
  void crown(int sq) { kings |= bit_at(sq); }
  void uncrown(int sq) { kings &= ~bit_at(sq); }

  void rebuild(const int* tab_pion) {
    white = black = kings = 0;
    for (int sq = 0; sq < 100; ++sq) {
      if (kBitOf.bit[sq] == kGhostBit) continue;
      const Bits b = Bits{1} << kBitOf.bit[sq];
      const int code = tab_pion[sq];
      if (is_white(code)) white |= b;
      if (is_black(code)) black |= b;
      if (is_white(code) ? is_white_king(code) : is_black_king(code)) kings |= b;
    }
  }
};

}  // namespace korvan
