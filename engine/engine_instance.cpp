// Applying a move on an instance's own state with crowning, and taking it back.  A move goes
// from its origin straight to its final square; the pieces it takes are removed by sup_noir /
// sup_blan, and put back here with their list entries, whose digits removal left in place.
#include "engine/engine_instance.h"

#include <cstring>

namespace korvan {

void EngineInstance::set_position(const BoardState& s) {
  std::memcpy(tab_pion, s.tab_pion, sizeof tab_pion);
  std::memcpy(adr_blanc, s.adr_blanc, kListSize);
  std::memcpy(adr_noir, s.adr_noir, kListSize);
  occ_.rebuild(tab_pion);
}

int EngineInstance::depl2_b(const char* from, const char* to) {
  occ_.move(true, from, to);
  const int code = tab_pion[sq_index(from)];
  tab_pion[sq_index(from)] = kEmpty;
  char* e = white_entry(code);
  e[0] = to[0];
  e[1] = to[1];
  // A man crowns only where the move ends; passing row 9 inside a capture does not count.
  if (!is_white_king(code) && to[0] == '9') {
    e[2] = static_cast<char>(code - kCrownShift);
    tab_pion[sq_index(to)] = e[2];
    occ_.crown(to);
    return 1;
  }
  tab_pion[sq_index(to)] = e[2];
  return 0;
}

int EngineInstance::depl2_n(const char* from, const char* to) {
  occ_.move(false, from, to);
  const int code = tab_pion[sq_index(from)];
  tab_pion[sq_index(from)] = kEmpty;
  char* e = black_entry(code);
  e[0] = to[0];
  e[1] = to[1];
  if (!is_black_king(code) && to[0] == '0') {
    e[2] = static_cast<char>(code + kCrownShift);
    tab_pion[sq_index(to)] = e[2];
    occ_.crown(to);
    return 1;
  }
  tab_pion[sq_index(to)] = e[2];
  return 0;
}

void EngineInstance::remet2_b(char code) {
  char* e = white_entry(code);
  e[2] = code;
  tab_pion[sq_index(e)] = code;
  occ_.put(true, e, is_white_king(code));
}

void EngineInstance::remet2_n(char code) {
  char* e = black_entry(code);
  e[2] = code;
  tab_pion[sq_index(e)] = code;
  occ_.put(false, e, is_black_king(code));
}

void EngineInstance::resto_b(const char* sq, char code) {
  if (is_white_king(code)) return;
  tab_pion[sq_index(sq)] = code;
  adr_blanc[3 * (code - kWhiteManBase) + 2] = code;
  occ_.uncrown(sq);
}

void EngineInstance::resto_n(const char* sq, char code) {
  if (is_black_king(code)) return;
  tab_pion[sq_index(sq)] = code;
  adr_noir[3 * (code - kBlackManBase) + 2] = code;
  occ_.uncrown(sq);
}

void EngineInstance::depl_b(const char* from, const char* to) {
  BoardState::depl_b(from, to);
  occ_.move(true, from, to);
}

void EngineInstance::depl_n(const char* from, const char* to) {
  BoardState::depl_n(from, to);
  occ_.move(false, from, to);
}

int EngineInstance::sup_blan(char code) {
  occ_.remove(true, white_entry(code));
  return BoardState::sup_blan(code);
}

int EngineInstance::sup_noir(char code) {
  occ_.remove(false, black_entry(code));
  return BoardState::sup_noir(code);
}

}  // namespace korvan
