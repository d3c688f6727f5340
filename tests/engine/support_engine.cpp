/*
 * Builds engine instances from test positions, turns the engine's generator output into comparable
 * move strings, and supplies an independent reference search of the legal moves over a plain copy
 * of the board. engine_moves calls generate for each candidate piece and keeps the pieces with the
 * greatest eva × nbre_prise. run_reference looks for captures first and for plain moves only when
 * it finds none. Both write moves through move_key, so the two sets can be compared directly. The
 * remaining builders make random, colour-exchanged and capture-chain positions for the engine
 * tests.
 */
#include "tests/engine/support_engine.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "tests/support/position.h"

namespace korvan::test {

std::unique_ptr<EngineInstance> make_instance(const BoardState& s, int number) {
  auto e = std::make_unique<EngineInstance>(number);
  e->set_position(s);
  return e;
}

std::unique_ptr<EngineInstance> instance(const BoardState& s, int number, int level) {
  auto e = make_instance(s, number);
  e->niveau = level;
  return e;
}

std::vector<std::string> recorded(const EngineInstance& e) {
  std::vector<std::string> rows;
  for (int r = 0; r < e.nbre_dep; ++r) rows.emplace_back(e.liste_dep[r]);
  return rows;
}

std::unique_ptr<EngineInstance> start_instance(int number) {
  return make_instance(start_position(), number);
}

// The rows go into e.depl[1], so whatever that buffer held is overwritten. nbre_prise and eva are
// read right after the call because the next generator call replaces them. Each slot entry in the
// side's list is three bytes, and the third byte holds the piece code that chooses the king or the
// man generator.
Generated generate(EngineInstance& e, bool white, int slot) {
  Generated g;
  MoveRow* rows = e.depl[1];
  const char* entry = (white ? e.adr_blanc : e.adr_noir) + 3 * slot;
  if (white)
    g.count = is_white_king(entry[2]) ? e.evadepdb(entry, rows) : e.evadep_b(entry, rows);
  else
    g.count = is_black_king(entry[2]) ? e.evadepdn(entry, rows) : e.evadep_n(entry, rows);
  g.nbre_prise = e.nbre_prise;
  g.eva = e.eva;
  for (int r = 0; r < g.count; ++r) g.rows.emplace_back(rows[r]);
  return g;
}

namespace {

// taken is a copy, so sorting it leaves the caller's order alone. The sort makes two paths that
// take the same pieces give one key. Example: from 31 to 42 taking 27 then 22 gives "31x42:22,27";
// with nothing taken it gives "31-42".
std::string move_key(int from, int to, std::vector<int> taken) {
  std::sort(taken.begin(), taken.end());
  std::string key = std::to_string(from) + (taken.empty() ? "-" : "x") + std::to_string(to);
  for (size_t i = 0; i < taken.size(); ++i) key += (i == 0 ? ":" : ",") + std::to_string(taken[i]);
  return key;
}

}  // namespace

std::set<std::string> engine_moves(EngineInstance& e, bool white, bool* full) {
  if (full) *full = true;
  int list[kSlots];
  // Candidates come back as slots in the side's list. A piece's rows are kept only when its eva ×
  // nbre_prise equals the greatest score among all the candidates.
  const int count = white ? e.chkprise(list, 0, kSlots, 1) : e.chkprisn(list);
  std::vector<Generated> pieces;
  int best = 0;
  for (int i = 0; i < count; ++i) {
    pieces.push_back(generate(e, white, list[i]));
    best = std::max(best, pieces.back().eva * pieces.back().nbre_prise);
    // A generator that returned kCountedRows rows or more may have dropped some, so the caller is
    // told the set may be short.
    if (pieces.back().count >= kCountedRows && full) *full = false;
  }
  std::set<std::string> moves;
  const char* enemies = white ? e.adr_noir : e.adr_blanc;
  for (const Generated& g : pieces) {
    if (g.eva * g.nbre_prise < best) continue;
    for (const std::string& m : g.rows) {
      std::vector<int> taken;
      // Each step of a row is kStepLen characters. Its first character holds the code of the piece
      // taken on that step, or kEmptyCode when the step takes nothing. The code maps to a slot in
      // the enemy list, and that entry's first two bytes give the square.
      for (size_t k = 0; k < m.size(); k += kStepLen) {
        if (m[k] == kEmptyCode) continue;
        const int slot = white ? black_slot(m[k]) : white_slot(m[k]);
        taken.push_back(number(enemies + 3 * slot));
      }
      // The origin is the two characters after the first code, and the landing is the last two
      // characters. Intermediate landings therefore drop out of the key.
      moves.insert(move_key(number(m.c_str() + 1), number(m.c_str() + m.size() - 2), taken));
    }
  }
  return moves;
}

// ---- the reference: a plain depth-first search over a copy of the board ----
namespace {

// taken is a stack of the board indices taken on the current path. best is the greatest count
// finished so far, and moves holds only moves of that count. Plain moves finish with a count of 0,
// so they also raise paths; reference_sequences ignores paths when best is 0.
struct Reference {
  int board[100];
  bool white;
  std::vector<int> taken;
  int best = 0;
  std::set<std::string> moves;
  int paths = 0;  // sequences of the greatest length, told apart by their landing squares
  int origin = 0;

  bool on(int r, int c) const { return r >= 0 && r < 10 && c >= 0 && c < 10; }
  bool enemy(int v) const { return white ? v > kEmpty : v < kEmpty; }
  bool already(int sq) const { return std::find(taken.begin(), taken.end(), sq) != taken.end(); }

  // Board indices become standard numbers as row × 5 + column / 2 + 1; for example, index 54 gives
  // 5 × 5 + 2 + 1 = 28. A longer sequence discards every shorter one found before it. The origin
  // and the landing pass through number() as two-digit text, in the same form as the engine's
  // rows.
  void finish(int sq) {
    const int n = static_cast<int>(taken.size());
    if (n < best) return;
    if (n > best) moves.clear(), best = n, paths = 0;
    ++paths;
    std::vector<int> t;
    for (int x : taken) t.push_back((x / 10) * 5 + (x % 10) / 2 + 1);
    const char o[2] = {char('0' + origin / 10), char('0' + origin % 10)};
    const char s[2] = {char('0' + sq / 10), char('0' + sq % 10)};
    moves.insert(move_key(number(o), number(s), t));
  }

  // Captures from (r, c); a piece taken stays on the board and blocks until the move ends.
  void captures(int r, int c, bool king) {
    // went_on records whether any further capture was tried from here. A path is finished only
    // where no capture continues it and something was taken, so every recorded sequence is one
    // that cannot be extended.
    bool went_on = false;
    static const int dr[4] = {1, 1, -1, -1}, dc[4] = {1, -1, -1, 1};
    for (int d = 0; d < 4; ++d) {
      int xr = r + dr[d], xc = c + dc[d];
      while (king && on(xr, xc) && board[xr * 10 + xc] == kEmpty) xr += dr[d], xc += dc[d];
      // A piece already taken cannot be taken again but stays on the board, so it also stops a
      // king's slide and a landing run.
      if (!on(xr, xc) || !enemy(board[xr * 10 + xc]) || already(xr * 10 + xc)) continue;
      int lr = xr + dr[d], lc = xc + dc[d];
      while (on(lr, lc) && board[lr * 10 + lc] == kEmpty) {
        taken.push_back(xr * 10 + xc);
        captures(lr, lc, king);
        taken.pop_back();
        went_on = true;
        // A man lands only on the square just beyond the taken piece. A king tries every empty
        // square beyond it until the run is blocked.
        if (!king) break;
        lr += dr[d], lc += dc[d];
      }
    }
    if (!went_on && !taken.empty()) finish(r * 10 + c);
  }

  void plain(int r, int c, bool king) {
    static const int dr[4] = {1, 1, -1, -1}, dc[4] = {1, -1, -1, 1};
    for (int d = 0; d < 4; ++d) {
      // Men move only forward, with white moving toward higher rows. Kings slide over every empty
      // square in each direction.
      if (!king && (dr[d] > 0) != white) continue;
      for (int tr = r + dr[d], tc = c + dc[d]; on(tr, tc) && board[tr * 10 + tc] == kEmpty;
           tr += dr[d], tc += dc[d]) {
        finish(tr * 10 + tc);
        if (!king) break;
      }
    }
  }
};

}  // namespace

namespace {

Reference run_reference(const BoardState& s, bool white) {
  Reference ref;
  std::memcpy(ref.board, s.tab_pion, sizeof ref.board);
  ref.white = white;
  for (int pass = 0; pass < 2; ++pass) {
    for (int sq = 0; sq < 100; ++sq) {
      const int v = ref.board[sq];
      // Pass 0 finds captures for every piece, and pass 1 adds plain moves only when pass 0 found
      // none. Squares whose row + column is even are skipped. A piece belongs to white when its
      // code is below kEmpty.
      if ((sq / 10 + sq % 10) % 2 == 0 || v == kEmpty || (v < kEmpty) != white) continue;
      const bool king = white ? is_white_king(v) : is_black_king(v);
      ref.origin = sq;
      ref.board[sq] = kEmpty;  // the moving piece may cross its own square
      if (pass == 0)
        ref.captures(sq / 10, sq % 10, king);
      else if (ref.best == 0)
        ref.plain(sq / 10, sq % 10, king);
      ref.board[sq] = v;
    }
  }
  return ref;
}

}  // namespace

std::set<std::string> reference_moves(const BoardState& s, bool white) {
  return run_reference(s, white).moves;
}

int reference_sequences(const BoardState& s, bool white) {
  const Reference ref = run_reference(s, white);
  return ref.best > 0 ? ref.paths : 0;
}

BoardState exchange_colours(const BoardState& s) {
  BoardState t = s;
  std::memcpy(t.adr_blanc, s.adr_noir, kListSize);
  std::memcpy(t.adr_noir, s.adr_blanc, kListSize);
  // Codes keep their offset from their colour's base, so kWhiteManBase + 3 becomes kBlackManBase +
  // 3. kEmpty and 0 are unchanged. The two lists swap whole, so each piece keeps its slot and
  // square, and entries whose code byte is kEmptyCode are left alone.
  auto swap_code = [](int v) {
    if (v == kEmpty || v == 0) return v;
    if (v < kEmpty)
      return is_white_king(v) ? v - kWhiteKingBase + kBlackKingBase
                              : v - kWhiteManBase + kBlackManBase;
    return is_black_king(v) ? v - kBlackKingBase + kWhiteKingBase
                            : v - kBlackManBase + kWhiteManBase;
  };
  for (int sq = 0; sq < 100; ++sq) t.tab_pion[sq] = swap_code(s.tab_pion[sq]);
  for (char* list : {t.adr_blanc, t.adr_noir})
    for (int slot = 0; slot < kSlots; ++slot)
      if (list[3 * slot + 2] != kEmptyCode)
        list[3 * slot + 2] = static_cast<char>(swap_code(list[3 * slot + 2]));
  return t;
}

namespace {

std::string piece_text(char kind, int sq) {
  return std::string(1, kind) + char('0' + sq / 10) + char('0' + sq % 10);
}

// Picks one of the 50 dark squares: row n / 5, column 2 × (n % 5), plus 1 on even rows. For
// example, n = 7 gives row 1, column 4, index 14, where row + column is odd.
int random_dark(std::mt19937& rng) {
  const int n = std::uniform_int_distribution<int>(0, 49)(rng);
  const int row = n / 5;
  return row * 10 + 2 * (n % 5) + (row % 2 == 0 ? 1 : 0);
}

}  // namespace

BoardState random_position(std::mt19937& rng, int max_per_side, int king_percent) {
  std::uniform_int_distribution<int> count(1, max_per_side), pct(0, 99);
  std::set<int> used;
  std::string pieces;
  for (int side = 0; side < 2; ++side) {
    // n counts tries, not pieces. A square already used, or a man on its side's far row (row 9 for
    // white, row 0 for black), drops the try, so a side can end with fewer pieces or none.
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
      const int sq = random_dark(rng);
      const bool king = pct(rng) < king_percent;
      if (used.count(sq) || (!king && sq / 10 == (side == 0 ? 9 : 0))) continue;
      used.insert(sq);
      pieces += " " + piece_text(side == 0 ? (king ? 'W' : 'w') : (king ? 'B' : 'b'), sq);
    }
  }
  return from_squares(pieces);
}

bool capture_chain(std::mt19937& rng, bool king, int k, int max_run, int extra, BoardState* out) {
  // Index 0 of dr and dc is unused, so directions run from 1 to 4 and d and d ± 2 are opposite
  // diagonals; for example, 1 is (+1,+1) and 3 is (−1,−1). The walk never turns straight back.
  static const int dr[5] = {1, 1, 1, -1, -1}, dc[5] = {1, 1, -1, -1, 1};
  std::set<int> empty_needed, black;
  const int start = random_dark(rng);
  int cur = start, prev_dir = 0;
  std::uniform_int_distribution<int> dir(1, 4), run(1, std::max(1, max_run));
  auto on = [](int r, int c) { return r >= 0 && r < 10 && c >= 0 && c < 10; };
  for (int i = 0; i < k; ++i) {
    bool placed = false;
    for (int attempt = 0; attempt < 40 && !placed; ++attempt) {
      const int d = dir(rng);
      if (prev_dir && d == (prev_dir <= 2 ? prev_dir + 2 : prev_dir - 2)) continue;
      // For a king, before is the empty run up to the taken man (0 to max_run − 1 squares) and
      // after is the landing run (1 to max_run squares). A man has no run before and lands on the
      // single square beyond.
      const int before = king ? run(rng) - 1 : 0, after = king ? run(rng) : 1;
      std::vector<int> path;
      int r = cur / 10, c = cur % 10;
      bool ok = true;
      for (int s = 0; s < before + 1 + after && ok; ++s) {
        r += dr[d], c += dc[d];
        ok = on(r, c);
        if (ok) path.push_back(r * 10 + c);
      }
      if (!ok) continue;
      const int x = path[before];
      // The taken square must not be one an earlier step needs empty, must not already be black,
      // and must not be the start. The other path squares only need to be free of black men, so
      // the walk may recross its own empty squares and the start.
      for (size_t s = 0; s < path.size() && ok; ++s)
        ok = s == size_t(before) ? !empty_needed.count(x) && !black.count(x) && x != start
                                 : !black.count(path[s]);
      if (!ok) continue;
      for (size_t s = 0; s < path.size(); ++s)
        if (s != size_t(before)) empty_needed.insert(path[s]);
      black.insert(x);
      cur = path.back();
      prev_dir = d;
      placed = true;
    }
    // Gives up when 40 tries found no usable direction, or when there are more black men than list
    // slots.
    if (!placed || black.size() > size_t(kSlots)) return false;
  }
  std::string pieces = piece_text(king ? 'W' : 'w', start);
  for (int b : black) pieces += " " + piece_text('b', b);
  std::set<int> used = black;
  used.insert(start);
  // Extra tries alternate between white and black. A square already used or needed empty drops the
  // try. Neither side goes past kSlots pieces: whites are counted from 1 to include the mover, and
  // blacks are the rest of used.
  for (int i = 0, whites = 1; i < extra; ++i) {
    const int sq = random_dark(rng);
    if (used.count(sq) || empty_needed.count(sq)) continue;
    const bool white = i % 2 == 0;
    if ((white ? whites : static_cast<int>(used.size()) - whites) >= kSlots) continue;
    used.insert(sq);
    whites += white;
    pieces += " " + piece_text(white ? 'w' : 'b', sq);
  }
  *out = from_squares(pieces);
  return true;
}

std::string show(const std::vector<std::string>& rows) {
  std::ostringstream out;
  for (const std::string& r : rows) out << "  " << r << "\n";
  return out.str();
}

}  // namespace korvan::test
