// Perft through the engine's own machinery: the candidate lists, the generators and the move
// application of the look-ahead.  It counts exactly the rows the generators return, so every
// change to a row they produce shows in the counts.
#include <cstring>

#include "engine/engine_instance.h"

namespace korvan {

int EngineInstance::generate(bool white, int slot, MoveRow* rows) {
  if (white) {
    const char* e = adr_blanc + 3 * slot;
    return is_white_king(e[2]) ? evadepdb(e, rows) : evadep_b(e, rows);
  }
  const char* e = adr_noir + 3 * slot;
  return is_black_king(e[2]) ? evadepdn(e, rows) : evadep_n(e, rows);
}

// Plays each of the n rows of depl[ply] in turn, as the look-ahead applies and takes back a
// move, and counts the leaves below it.
long long EngineInstance::perft_piece(int ply, int depth, bool white, int n) {
  const bool capture = eva > kEvaPlain;
  long long total = 0;
  for (int r = 0; r < n; ++r) {
    const char* m = depl[ply][r];
    const int len = static_cast<int>(std::strlen(m));
    const char* last = m + len - 2;
    const char code = static_cast<char>(tab_pion[sq_index(m + 1)]);
    const int crowned = white ? depl2_b(m + 1, last) : depl2_n(m + 1, last);
    if (capture) {
      for (int k = 0; k < len; k += kStepLen)
        if (m[k] != kEmptyCode) white ? sup_noir(m[k]) : sup_blan(m[k]);
    }
    total += perft_ply(ply + 1, depth - 1, !white);
    white ? depl_b(last, m + 1) : depl_n(last, m + 1);
    if (capture) {
      for (int k = len - kStepLen; k >= 0; k -= kStepLen)
        if (m[k] != kEmptyCode) white ? remet2_n(m[k]) : remet2_b(m[k]);
    }
    if (crowned) white ? resto_b(m + 1, code) : resto_n(m + 1, code);
  }
  return total;
}

long long EngineInstance::perft_ply(int ply, int depth, bool white) {
  if (depth == 0) return 1;
  if (depth == 1 && !outlook(white).capture)
    return plain_row_count(white);  // counted, not generated
  int list[kSlots];
  const int count = white ? chkprise(list, 0, kSlots, 1) : chkprisn(list);
  if (count <= 0) return 0;
  MoveRow* rows = depl[ply];
  int n = generate(white, list[0], rows);
  int best = eva * nbre_prise;
  // When the candidates capture, only the pieces taking the most count: find that first.
  const bool first_rows_kept = best == 0 || count == 1;
  if (!first_rows_kept) {
    for (int i = 1; i < count; ++i) {
      generate(white, list[i], rows);
      if (eva * nbre_prise > best) best = eva * nbre_prise;
    }
  }
  long long total = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0 || !first_rows_kept) n = generate(white, list[i], rows);
    if (eva * nbre_prise < best) continue;
    total += depth == 1 ? n : perft_piece(ply, depth, white, n);
  }
  return total;
}

long long EngineInstance::perft(int depth, bool white_to_move) {
  if (depth < 0 || depth > kPlies) return 0;
  const SearchScope scope(*this);
  return perft_ply(1, depth, white_to_move);
}

}  // namespace korvan
