// An independent check of the look-ahead's values: a plain negamax written here, which copies
// the position at every move instead of taking moves back, finds each ply's legal moves first
// and then scores them, and must agree with every instance's rc, max_prise and recorded moves.
// It shares only the move generators (the rules) with the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_instance.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

struct Move {
  std::string row;
  int eva;
  int score;  // 9 per piece taken
  int taken;
  char code;
  int piece_rows;  // rows of the same piece
};

struct Moves {
  int candidates = 0;
  std::vector<Move> list;  // in generation order, before the greatest-capture filter
};

// The side's candidates (all slots, or slots first, first + step, ... below limit) and their
// moves, straight from the generators.
Moves generate(const BoardState& s, bool white, int first = 0, int limit = kSlots, int step = 1) {
  static EngineInstance scratch;
  scratch.set_position(s);
  int cand[kSlots];
  Moves out;
  out.candidates = white ? scratch.chkprise(cand, first, limit, step) : scratch.chkprisn(cand);
  for (int i = 0; i < out.candidates; ++i) {
    char* entry = (white ? scratch.adr_blanc : scratch.adr_noir) + 3 * cand[i];
    MoveRow* rows = scratch.depl[1];
    int n;
    if (white) {
      n = is_white_king(entry[2]) ? scratch.evadepdb(entry, rows) : scratch.evadep_b(entry, rows);
    } else {
      n = is_black_king(entry[2]) ? scratch.evadepdn(entry, rows) : scratch.evadep_n(entry, rows);
    }
    for (int r = 0; r < n; ++r) {
      out.list.push_back({rows[r], scratch.eva, scratch.eva * scratch.nbre_prise,
                          scratch.nbre_prise, entry[2], n});
    }
  }
  return out;
}

int greatest_score(const Moves& m) {
  int g = 0;
  for (const Move& x : m.list) g = std::max(g, x.score);
  return g;
}

// Plays a move on a copy: the piece to its last square (crowned on the far row), the pieces it
// takes off the board.  Returns the bonus: crowning plus kings taken.
int play(BoardState& s, const Move& m, bool white) {
  const char* row = m.row.c_str();
  const int len = static_cast<int>(m.row.size());
  const int from = sq_index(row + 1);
  const int to = sq_index(row + len - 2);
  int code = s.tab_pion[from];
  char* entry = white ? s.white_entry(code) : s.black_entry(code);
  int bonus = 0;
  if (white ? !is_white_king(code) && to / 10 == 9 : !is_black_king(code) && to / 10 == 0) {
    code += white ? -kCrownShift : kCrownShift;
    bonus = 1;
  }
  s.tab_pion[from] = kEmpty;
  entry[0] = row[len - 2];
  entry[1] = row[len - 1];
  entry[2] = static_cast<char>(code);
  s.tab_pion[to] = code;
  for (int k = 0; k < len && m.eva == kEvaCapture; k += kStepLen) {
    if (row[k] == kEmptyCode) continue;
    char* taken = white ? s.black_entry(row[k]) : s.white_entry(row[k]);
    bonus += white ? is_black_king(row[k]) : is_white_king(row[k]);
    s.tab_pion[sq_index(taken)] = kEmpty;
    taken[2] = kEmptyCode;
  }
  return bonus;
}

using Captures = std::array<bool, 17>;  // whether the piece moved at ply K took pieces

// Whether ply `next` is looked at below a move of the ply above, as the levels are described.
bool searched(int next, int level, const Captures& c) {
  switch (next) {
    case 7:
      return level >= 2;
    case 8:
      return level >= 2 && (c[5] || c[6] || c[7]);
    case 9:
      return level >= 3 && (c[6] || c[7] || c[8]);
    case 10:
      return level >= 3 && (c[8] || c[9]);
    case 11:
      return level >= 4 && (c[9] || c[10]);
    case 12:
      return level >= 4 && (c[10] || c[11]);
    case 13:
      return level >= 4 && (c[11] || c[12]);
    case 14:
      return level >= 5 && (c[12] || c[13]);
    case 15:
      return level >= 5 && (c[13] || c[14]);
    case 16:
      return level >= 5 && (c[14] || c[15]);
    default:
      return next <= 6;
  }
}

int static_ply(const BoardState& s) {
  const Moves moves = generate(s, false);
  const int g = greatest_score(moves);
  int best = -200;
  for (const Move& m : moves.list) {
    if (m.score != g) continue;
    int bonus = !is_black_king(m.code) && m.row[m.row.size() - 2] == '0';
    for (size_t k = 0; k < m.row.size(); k += kStepLen) bonus += is_white_king(m.row[k]);
    best = std::max(best, m.score + 21 * bonus);
  }
  return best;
}

int ply_value(const BoardState& s, int ply, int level, Captures c, int* last_child = nullptr) {
  if (ply == 16) return static_ply(s);
  const bool white = ply % 2 == 1;
  const Moves moves = generate(s, white);
  const int g = greatest_score(moves);
  int best = -200;
  for (const Move& m : moves.list) {
    if (m.score != g) continue;
    BoardState next = s;
    const int gain = m.score + 21 * play(next, m, white);
    c[ply] = m.eva == kEvaCapture;
    const int child = searched(ply + 1, level, c) ? ply_value(next, ply + 1, level, c) : 0;
    best = std::max(best, gain - child);
    if (last_child != nullptr) *last_child = child;
  }
  return best;
}

// Ply-2 moves the engine applies: those at least as good in capture as every one before.
int captures_applied(const Moves& moves) {
  int running = 0, count = 0;
  for (const Move& m : moves.list) {
    if (m.score < running) continue;
    running = m.score;
    count += m.eva == kEvaCapture;
  }
  return count;
}

struct Result {
  int rc = -300;
  int nbre_dep = -1;
  int max_prise = 0;
  std::vector<std::string> rows;
};

struct RootValue {
  int v, reply_count, gain, reply_score;
};

// The value of a root move and its triple; searched values are kept by row, since below the
// root every instance searches the same tree.
RootValue root_value(const BoardState& s, const Move& m, int root_candidates, int level,
                     std::map<std::string, RootValue>& searched_values) {
  BoardState next = s;
  const int gain = m.score + 21 * play(next, m, true);
  const Moves replies = generate(next, false);
  if (replies.candidates == 0) return {1000, 0, gain, 0};
  if (m.eva == kEvaCapture && root_candidates == 1 && m.piece_rows == 1) return {gain, 0, gain, 0};
  auto known = searched_values.find(m.row);
  if (known != searched_values.end()) return known->second;
  Captures c{};
  c[1] = m.eva == kEvaCapture;
  int last = 0;
  int v = gain - ply_value(next, 2, level, c, &last);
  const int reply_score = greatest_score(replies);
  if (reply_score > 8 && m.score <= 8 && last <= 0) v -= 22;
  return searched_values[m.row] = {v, captures_applied(replies), gain, reply_score};
}

Result reference(const BoardState& s, int number, int level,
                 std::map<std::string, RootValue>& searched_values) {
  Result out;
  const Moves moves = generate(s, true, number - 1, number + 10, 10);
  if (moves.candidates == 0) return out;
  int greatest = 0, best = -400;
  RootValue stored{0, 0, 0, 0};
  for (const Move& m : moves.list) {
    if (m.score < greatest) continue;
    if (m.score > greatest) {
      greatest = m.score, best = -200, out.max_prise = m.taken;
      out.rows.clear();
    }
    const RootValue r = root_value(s, m, moves.candidates, level, searched_values);
    const bool same = r.reply_count == stored.reply_count && r.gain == stored.gain &&
                      r.reply_score == stored.reply_score;
    const bool no_worse = r.reply_count <= stored.reply_count && r.gain >= stored.gain &&
                          r.reply_score <= stored.reply_score;
    if (r.v > best || (r.v == best && !out.rows.empty() && no_worse && !same)) {
      best = r.v, stored = r;
      out.rows.assign(1, m.row);
    } else if (r.v == best && !out.rows.empty() && same && out.rows.size() < 63) {
      out.rows.push_back(m.row);
    }
  }
  out.nbre_dep = out.rows.empty() ? -1 : static_cast<int>(out.rows.size());
  out.rc = out.rows.empty() ? -300 : best > 999 ? 300 : best - stored.reply_score / 9;
  return out;
}

void expect_agreement(const BoardState& s, int level) {
  std::map<std::string, RootValue> searched_values;
  for (int n = 1; n <= 10; ++n) {
    auto e = std::make_unique<EngineInstance>(n);
    e->set_position(s);
    e->niveau = level;
    e->evalue();
    const Result want = reference(s, n, level, searched_values);
    const std::string where = "instance " + std::to_string(n) + " level " + std::to_string(level) +
                              "\n" + test::to_picture(s);
    ASSERT_EQ(e->rc, want.rc) << where;
    ASSERT_EQ(e->max_prise, want.max_prise) << where;
    ASSERT_EQ(e->nbre_dep, want.nbre_dep) << where;
    for (int r = 0; r < e->nbre_dep; ++r) ASSERT_EQ(e->liste_dep[r], want.rows[r]) << where;
  }
}

TEST(EvalueReference, TinyPositionsAtLevelsOneAndTwo) {
  const char* positions[] = {
      "w43 b54",         "w30 b52",         "w41 b70",         "w74 W67 b85",
      "W45 b72 b27",     "w32 w36 b74 B90", "W50 w16 b83 b87", "w61 b72 b83 B27",
      "w23 w25 b56 b67", "W05 B94",         "w81 b92 b72",     "w76 W12 b87 b58",
  };
  for (const char* p : positions) {
    for (int level = 1; level <= 2; ++level) expect_agreement(test::from_squares(p), level);
  }
}

// A fixed pseudo-random generator, the same on every platform.
struct Lcg {
  unsigned long long x;
  int next(int n) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((x >> 33) % static_cast<unsigned long long>(n));
  }
};

BoardState random_position(Lcg& g, int whites, int blacks) {
  std::string pieces;
  std::vector<int> used;
  for (int i = 0; i < whites + blacks; ++i) {
    int row, col;
    const bool white = i < whites;
    do {
      row = white ? g.next(9) : 1 + g.next(9);  // men only: kings come from crowning
      col = 2 * g.next(5) + (row % 2 == 0 ? 1 : 0);
    } while (std::find(used.begin(), used.end(), row * 10 + col) != used.end());
    used.push_back(row * 10 + col);
    pieces += white ? 'w' : 'b';
    pieces += static_cast<char>('0' + row);
    pieces += static_cast<char>('0' + col);
    pieces += ' ';
  }
  return test::from_squares(pieces);
}

// Small positions of men (kings come from crowning) at every level.
TEST(EvalueReference, SmallRandomPositionsAtEveryLevel) {
  Lcg g{2024};
  for (int i = 0; i < 12; ++i) {
    const BoardState s = random_position(g, 2 + g.next(2), 2 + g.next(2));
    for (int level = 1; level <= 5; ++level) expect_agreement(s, level);
  }
}

}  // namespace
}  // namespace korvan
