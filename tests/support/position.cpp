/*
 * Builds BoardState values for tests from several text forms (a picture of the 50 dark squares,
 * standard numbers, squares, explicit slots), turns a state back into a picture, and compares two
 * states. Every builder starts from clear and places pieces through put, which writes a piece's
 * list entry and its board code together, so board and lists agree. White and black slots are
 * counted separately, in the order pieces are read. Bad input throws std::invalid_argument.
 */
#include "tests/support/position.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace korvan::test {
namespace {

// Both lists start as copies of tabvid and the board is emptied, so any slot a builder does not
// fill keeps tabvid's entry.
void clear(BoardState& s) {
  std::memcpy(s.adr_blanc, tabvid, kListSize);
  std::memcpy(s.adr_noir, tabvid, kListSize);
  s.raz_damier();
  s.str[0] = '\0';
}

// A list entry is three chars: row digit, column digit, then base + slot; that code also goes on
// the board at row*10+col. For example, the third white man put on 43 gets slot 2, the entry "43"
// followed by kWhiteManBase+2, and the same code at tab_pion[43]. The side's slot counter then
// advances; a 21st piece of one side throws.
void put(BoardState& s, bool white, bool king, int row, int col, int& wslot, int& bslot) {
  int& slot = white ? wslot : bslot;
  if (slot >= kSlots) throw std::invalid_argument("more than 20 pieces of one side");
  const int base = white ? (king ? kWhiteKingBase : kWhiteManBase)
                         : (king ? kBlackKingBase : kBlackManBase);
  char* e = (white ? s.adr_blanc : s.adr_noir) + 3 * slot;
  e[0] = static_cast<char>('0' + row);
  e[1] = static_cast<char>('0' + col);
  e[2] = static_cast<char>(base + slot);
  s.tab_pion[row * 10 + col] = e[2];
  ++slot;
}

}  // namespace

BoardState from_picture(const std::string& picture) {
  BoardState s;
  clear(s);
  int wslot = 0, bslot = 0, cell = 0;
  for (char c : picture) {
    if (c == ' ' || c == '\n' || c == '\t') continue;
    if (cell >= 50) throw std::invalid_argument("picture has more than 50 dark squares");
    // Cell to square: cell 0 is row 0, column 1; cell 7 is row 1, column 4, since even rows hold
    // their dark squares on odd columns and odd rows on even ones.
    const int row = cell / 5;
    const int col = 2 * (cell % 5) + (row % 2 == 0 ? 1 : 0);
    ++cell;
    switch (c) {
      case '.': break;
      case 'w': put(s, true, false, row, col, wslot, bslot); break;
      case 'W': put(s, true, true, row, col, wslot, bslot); break;
      case 'b': put(s, false, false, row, col, wslot, bslot); break;
      case 'B': put(s, false, true, row, col, wslot, bslot); break;
      // The mark goes on the board only: it takes no slot and no list entry.
      case 'x': s.tab_pion[row * 10 + col] = kBlackMark; break;
      default: throw std::invalid_argument(std::string("unknown picture character ") + c);
    }
  }
  // A picture must name all 50 dark squares; fewer throws here, more throws inside the loop.
  if (cell != 50) throw std::invalid_argument("picture has fewer than 50 dark squares");
  return s;
}

BoardState start_position() {
  BoardState s;
  std::memcpy(s.adr_blanc, adr_blancini, kListSize);
  std::memcpy(s.adr_noir, adr_noirini, kListSize);
  s.init_damier();
  return s;
}

std::string to_picture(const BoardState& s) {
  std::string out;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 10; ++col) {
      char c = ' ';
      // Only dark squares (row + column odd) are read; light ones stay blank in the picture.
      if ((row + col) % 2 == 1) {
        const int v = s.tab_pion[row * 10 + col];
        // Other codes are sorted by the base ranges; any code outside all of them shows as '?'.
        if (v == kEmpty) c = '.';
        else if (v == kWhiteMark) c = 'c';
        else if (v == kBlackMark)  // also black slot 0's man: its entry tells them apart
          c = s.adr_noir[2] == kBlackManBase && sq_row(s.adr_noir) == row &&
                      sq_col(s.adr_noir) == col
                  ? 'b'
                  : 'x';
        else if (v >= kWhiteKingBase && v < kWhiteManBase) c = 'W';
        else if (v >= kWhiteManBase && v < kWhiteMark) c = 'w';
        else if (v > kBlackMark && v < kBlackKingBase) c = 'b';
        else if (v >= kBlackKingBase && v < kBlackKingBase + kSlots) c = 'B';
        else c = '?';
      }
      out += c;
    }
    out += '\n';
  }
  return out;
}

// For example, 1 gives "01", 6 gives "10" and 50 gives "98"; number reverses this.
std::string square(int n) {
  if (n < 1 || n > 50) throw std::invalid_argument("square number out of 1..50");
  const int row = (n - 1) / 5;
  const int col = 2 * ((n - 1) % 5) + (row % 2 == 0 ? 1 : 0);
  return {static_cast<char>('0' + row), static_cast<char>('0' + col)};
}

// Halving the column drops the odd-row offset: "98" gives 9*5 + 4 + 1 = 50.
int number(const char* sq) { return sq_row(sq) * 5 + sq_col(sq) / 2 + 1; }

// White's items are placed before black's; empty items between commas are skipped, and std::stoi
// throws on an item that is not a number.
BoardState from_numbers(const std::string& white, const std::string& black) {
  BoardState s;
  clear(s);
  int wslot = 0, bslot = 0;
  for (int side = 0; side < 2; ++side) {
    std::stringstream in(side == 0 ? white : black);
    std::string item;
    while (std::getline(in, item, ',')) {
      if (item.empty()) continue;
      const bool king = item[0] == 'K';
      const std::string sq = square(std::stoi(king ? item.substr(1) : item));
      put(s, side == 0, king, sq_row(sq.c_str()), sq_col(sq.c_str()), wslot, bslot);
    }
  }
  return s;
}

BoardState from_squares(const std::string& pieces) {
  BoardState s;
  clear(s);
  int wslot = 0, bslot = 0;
  std::stringstream in(pieces);
  std::string item;
  while (in >> item) {
    // Each item is exactly three chars: kind letter, row digit, column digit.
    if (item.size() != 3 || !std::strchr("wWbB", item[0]))
      throw std::invalid_argument("bad piece " + item);
    const bool white = item[0] == 'w' || item[0] == 'W';
    const bool king = item[0] == 'W' || item[0] == 'B';
    put(s, white, king, item[1] - '0', item[2] - '0', wslot, bslot);
  }
  return s;
}

BoardState from_slots(const std::string& white, const std::string& black) {
  BoardState s;
  clear(s);
  for (int side = 0; side < 2; ++side) {
    std::stringstream in(side == 0 ? white : black);
    std::string item;
    while (in >> item) {
      const size_t eq = item.find('=');
      // The form is "s<slot>=<kind><row><col>", so exactly three chars must follow the '='.
      if (item[0] != 's' || eq == std::string::npos || item.size() != eq + 4)
        throw std::invalid_argument("bad slot " + item);
      const char kind = item[eq + 1];
      const bool king = kind == 'W' || kind == 'B';
      if ((side == 0) != (kind == 'w' || kind == 'W') || !std::strchr("wWbB", kind))
        throw std::invalid_argument("piece of the wrong side in " + item);
      int slot = std::stoi(item.substr(1, eq - 1));
      if (slot < 0 || slot >= kSlots) throw std::invalid_argument("bad slot " + item);
      // A slot counts as taken once its code byte is no longer kEmptyCode.
      if ((side == 0 ? s.adr_blanc : s.adr_noir)[3 * slot + 2] != kEmptyCode)
        throw std::invalid_argument("slot given twice in " + item);
      // put advances the counter it is handed, so it gets a copy of the named slot for this side
      // and a throwaway for the other; nothing carries over between items.
      int unused = 0;
      put(s, side == 0, king, item[eq + 2] - '0', item[eq + 3] - '0', side == 0 ? slot : unused,
          side == 0 ? unused : slot);
    }
  }
  return s;
}

// Board and both lists are compared byte for byte; str is not compared.
bool same_position(const BoardState& a, const BoardState& b) {
  return std::memcmp(a.tab_pion, b.tab_pion, sizeof a.tab_pion) == 0 &&
         std::memcmp(a.adr_blanc, b.adr_blanc, kListSize) == 0 &&
         std::memcmp(a.adr_noir, b.adr_noir, kListSize) == 0;
}

}  // namespace korvan::test
