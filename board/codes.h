// Piece codes, marks, directions and the sizes of the fixed texts.
//
// A piece code names both the piece and its slot in its side's piece list:
//   white king 28 + s, white man 48 + s, black man 69 + s, black king 89 + s  (s = 0 .. 19).
// 68 ('D') is an empty dark square.  Codes below 68 are white, codes above 68 black.
#pragma once

namespace korvan {

constexpr int kEmpty = 68;        // 'D': an empty dark square, or an empty list entry
constexpr char kEmptyCode = 'D';  // the same, as it stands in a text
constexpr int kWhiteMark = 67;    // 'C': a black piece already taken by a white sequence
constexpr int kBlackMark = 69;    // 'E': a white piece already taken by a black sequence

constexpr int kWhiteKingBase = 28;  // '\x1c' .. '/'
constexpr int kWhiteManBase = 48;   // '0' .. 'C'
constexpr int kBlackManBase = 69;   // 'E' .. 'X'
constexpr int kBlackKingBase = 89;  // 'Y' .. 'l'
constexpr int kCrownShift = 20;     // white crowns by -20, black by +20

constexpr int kSlots = 20;      // pieces per side
constexpr int kListSize = 63;   // a piece list: 20 entries of 3 chars, a NUL, two spare bytes
constexpr int kListChars = 60;  // the characters of the 20 entries
constexpr int kStepSize = 120;  // the step text written by the per-direction tests
constexpr int kRowSize = 156;   // one move text: at most 155 characters and a NUL
constexpr int kRowChars = 155;
constexpr int kStepLen = 5;     // code, from row, from column, to row, to column
constexpr int kPieceRows = 19;  // a piece's move list: 18 counted rows and one scratch row
constexpr int kCountedRows = 18;

using MoveRow = char[kRowSize];

// Results of the per-direction tests.
constexpr int kTestNothing = 0;
constexpr int kTestMove = 1;     // a plain step or a slide
constexpr int kTestCapture = 9;  // a capture; 9 is also the value of one piece taken
// The kind of a generator's rows (eva).
constexpr int kEvaCapture = 9;
constexpr int kEvaPlain = 0;
constexpr int kEvaNoMove = -1;  // a king without a move
// A capture sequence is followed to its twentieth piece: no side has more, so the depth of the
// search never cuts a sequence short.
constexpr int kMaxCaptures = kSlots;

inline bool is_white(int code) {
  return code < kEmpty;
}
inline bool is_black(int code) {
  return code > kEmpty;
}
inline bool is_white_king(int code) {
  return code < kWhiteManBase;
}
inline bool is_black_king(int code) {
  return code >= kBlackKingBase;
}

// Slot rule: the slot follows from the code alone.
inline int white_slot(int code) {
  return code < kWhiteManBase ? code - kWhiteKingBase : code - kWhiteManBase;
}
inline int black_slot(int code) {
  return code < kBlackKingBase ? code - kBlackManBase : code - kBlackKingBase;
}

// The four diagonals.  1 and 3, 2 and 4 are opposite.  Tables indexed by direction have five
// entries, entry 0 repeating entry 1, so that the direction number is the index.
constexpr int kDirRow[5] = {+1, +1, +1, -1, -1};
constexpr int kDirCol[5] = {+1, +1, -1, -1, +1};
constexpr int reverse_dir(int d) {
  return d <= 2 ? d + 2 : d - 2;
}

// A square is at the edge in a direction when its neighbour that way lies off the board.
constexpr bool at_edge(int row, int col, int d) {
  return (kDirRow[d] > 0 ? row == 9 : row == 0) || (kDirCol[d] > 0 ? col == 9 : col == 0);
}

// Direction of a step from its signs: (+,+) 1, (+,-) 2, (-,-) 3, (-,+) 4.
constexpr int dir_of(int drow, int dcol) {
  return drow > 0 ? (dcol > 0 ? 1 : 2) : (dcol < 0 ? 3 : 4);
}

// A square as text: two digit characters, row then column.
inline bool is_square_text(const char* sq) {
  return sq[0] >= '0' && sq[0] <= '9' && sq[1] >= '0' && sq[1] <= '9';
}
inline int sq_index(const char* sq) {
  return (sq[0] - '0') * 10 + (sq[1] - '0');
}
inline int sq_row(const char* sq) {
  return sq[0] - '0';
}
inline int sq_col(const char* sq) {
  return sq[1] - '0';
}

}  // namespace korvan
