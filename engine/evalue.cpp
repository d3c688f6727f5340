// The look-ahead of one engine instance: the root over the instance's slice, plies 2 to 15
// expanded by one routine, ply 16 scored without applying its moves.  A negamax without
// pruning over the moves that the rule of greatest capture allows; every move is applied and
// taken back in place, nothing is allocated below the root, and each ply keeps its candidates on
// the stack and its moves in the instance's depl[ply].  A root that shares its subtrees out lists
// them once a turn.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine_instance.h"
#include "engine/search_pool.h"

namespace korvan {
namespace {

constexpr int kBonusWeight = 21;     // a crowning or a king taken
constexpr int kFloor = -200;         // a ply's best value when nothing better is found
constexpr int kRootFloor = -400;     // the root's, until a move takes pieces
constexpr int kBlackBlocked = 1000;  // a root move after which black cannot move
constexpr int kWonResult = 300;      // rc of such a move
constexpr int kNoMoveResult = -300;  // rc when nothing was recorded
constexpr int kExposedPenalty = 22;  // a plain root move that lets black take for nothing
constexpr int kRecordedRows = 63;    // rows of liste_dep that hold recorded moves
constexpr int kStaticPly = 16;
constexpr int kSliceStep = kSlots / 2;  // ten instances, two root slots each

// When a ply is searched below a move of the ply above: from which level, and whether a capture
// must have been made at one of the plies capture_from .. capture_to (none when from > to).
struct PlyRule {
  int min_level;
  int capture_from;
  int capture_to;
};
constexpr PlyRule kAlways = {1, 1, 0};
constexpr PlyRule kPlyRules[kPlies + 1] = {
    kAlways,     kAlways,     kAlways,     kAlways,     kAlways,     kAlways,
    kAlways,     {2, 1, 0},   {2, 5, 7},   {3, 6, 8},   {3, 8, 9},   {4, 9, 10},
    {4, 10, 11}, {4, 11, 12}, {5, 12, 13}, {5, 13, 14}, {5, 14, 15},
};

// The ply rules worked out for each level, as asked at a ply: whether the ply below it is
// searched, always or only after a capture at one of the plies capture_from .. capture_to.
constexpr int kTopLevel = 5;  // the deepest level; every rule is on from it
struct ReplyRule {
  bool on;      // the level reaches the ply below
  bool always;  // no capture needed
  int capture_from;
  int capture_to;
};
struct ReplyRules {
  ReplyRule level[kTopLevel + 1][kPlies + 1] = {};
};
constexpr ReplyRules make_reply_rules() {
  ReplyRules t;
  for (int level = 0; level <= kTopLevel; ++level) {
    for (int ply = 0; ply < kPlies; ++ply) {
      const PlyRule& below = kPlyRules[ply + 1];
      const bool always = below.capture_from > below.capture_to;
      t.level[level][ply] = {level >= below.min_level, always, always ? 1 : below.capture_from,
                             always ? 0 : below.capture_to};
    }
  }
  return t;
}
constexpr ReplyRules kReplyRules = make_reply_rules();

// The bonus of a move read from its text, as applying it would give it: a man ending on the far
// row crowns, and each piece taken that is a king counts.
int bonus_of(bool white, char code, const char* m, int len) {
  int bonus =
      white ? !is_white_king(code) && m[len - 2] == '9' : !is_black_king(code) && m[len - 2] == '0';
  for (int k = 0; k < len; k += kStepLen) {
    if (m[k] != kEmptyCode) bonus += white ? is_black_king(m[k]) : is_white_king(m[k]);
  }
  return bonus;
}

bool white_ply(int ply) {
  return (ply & 1) != 0;
}
bool is_capture(int eva) {
  return eva >= kEvaCapture;
}

// What the root needs to know of the ply-2 expansion below one root move.
struct ReplyStats {
  int captures_applied = 0;  // black captures applied at ply 2
  int greatest = 0;          // ply 2's greatest capture score
  int last_reply = 0;        // ply 3's best value below the last black move applied
};

// One piece's moves as its generator left them.
struct PieceMoves {
  int rows;
  char code;
  int eva;
  int score;  // eva * nbre_prise: 9 per piece taken, 0 for plain moves
  int taken;
  int man_len;  // a man's rows are one step per piece taken (one for a plain step); 0 for a king

  int len(const char* m) const { return man_len > 0 ? man_len : static_cast<int>(std::strlen(m)); }
};

// The expansion of plies 2 to 16 for one instance.  eva_at[K] keeps the eva of the piece moved
// at ply K, which the rules of deeper plies look back at.
class Search {
 public:
  explicit Search(EngineInstance& e)
      : e_(e), replies_(kReplyRules.level[std::clamp(e.niveau, 0, kTopLevel)]) {}

  int eva_at[kPlies + 1] = {};

  // Best value of a ply, its candidates not yet found.
  int ply_value(int ply) {
    if (ply == kStaticPly) return static_ply();
    // A plain ply whose replies are not searched is worth only its crowning steps, seen at a
    // glance: 0, or a crowning's bonus when a man can step onto the far row.
    eva_at[ply] = kEvaPlain;
    int cand[kSlots];
    int count;
    if (!reply_searched(ply)) {
      const EngineInstance::Outlook o = e_.outlook(white_ply(ply));
      if (!o.capture) return !o.move ? kFloor : o.crown ? kBonusWeight : 0;
      count = e_.capturing_candidates(white_ply(ply), o.capturing, cand);
    } else {
      count = candidates(ply, cand);
    }
    if (count <= 0) return kFloor;
    return expand(ply, cand, count, nullptr);
  }

  // The moves of the candidates, valued.  A plain ply whose replies are not searched never
  // comes here: ply_value values it at a glance, and below the root (ply 2) replies always are.
  int expand(int ply, const int* cand, int count, ReplyStats* stats);

  int candidates(int ply, int* cand) {
    return white_ply(ply) ? e_.chkprise(cand, 0, kSlots, 1) : e_.chkprisn(cand);
  }

  PieceMoves generate(bool white, int slot, MoveRow* list) {
    char* entry = (white ? e_.adr_blanc : e_.adr_noir) + 3 * slot;
    const bool king = white ? is_white_king(entry[2]) : is_black_king(entry[2]);
    int rows;
    if (white) {
      rows = king ? e_.evadepdb(entry, list) : e_.evadep_b(entry, list);
    } else {
      rows = king ? e_.evadepdn(entry, list) : e_.evadep_n(entry, list);
    }
    const int man_len = king ? 0 : kStepLen * (e_.nbre_prise > 0 ? e_.nbre_prise : 1);
    return {rows, entry[2], e_.eva, e_.eva * e_.nbre_prise, e_.nbre_prise, man_len};
  }

  // Applies a move found by a generator; returns its bonus (crowning plus kings taken).
  int apply(bool white, const char* m, int len, int eva) {
#ifdef KORVAN_COUNT_MOVES
    ++e_.moves_applied;
#endif
    int bonus = white ? e_.depl2_b(m + 1, m + len - 2) : e_.depl2_n(m + 1, m + len - 2);
    if (!is_capture(eva)) return bonus;
    for (int k = 0; k < len; k += kStepLen) {
      if (m[k] == kEmptyCode) continue;
      bonus += white ? e_.sup_noir(m[k]) : e_.sup_blan(m[k]);
    }
    return bonus;
  }

  void undo(bool white, const char* m, int len, int eva, int bonus, char code) {
    if (white) {
      e_.depl_b(m + len - 2, m + 1);
    } else {
      e_.depl_n(m + len - 2, m + 1);
    }
    if (is_capture(eva)) {
      for (int k = len - kStepLen; k >= 0; k -= kStepLen) {
        if (m[k] == kEmptyCode) continue;
        if (white) {
          e_.remet2_n(m[k]);
        } else {
          e_.remet2_b(m[k]);
        }
      }
    }
    if (bonus <= 0) return;
    if (white) {
      e_.resto_b(m + 1, code);
    } else {
      e_.resto_n(m + 1, code);
    }
  }

  // Whether the ply below a move of this ply is searched (ply 7 through evalue2, ply 13 through
  // evalue3): asked at every node, so read off the level's table.
  bool reply_searched(int ply) const {
    const ReplyRule& rule = replies_[ply];
    if (!rule.on) return false;
    for (int k = rule.capture_from; k <= rule.capture_to; ++k) {
      if (is_capture(eva_at[k])) return true;
    }
    return rule.always;
  }

  // Best value of the reply to the move just applied at ply, which is searched.
  int reply_value(int ply) {
    if (ply == 6) return e_.evalue2(eva_at[6], eva_at[5]);
    if (ply == 12) return e_.evalue3(eva_at[11], eva_at[12]);
    return ply_value(ply + 1);
  }

  int static_ply();

 private:
  EngineInstance& e_;
  const ReplyRule* replies_;  // the level's row of kReplyRules
};

int Search::expand(int ply, const int* cand, int count, ReplyStats* stats) {
  const bool white = white_ply(ply);
  MoveRow* list = e_.depl[ply];
  int greatest = 0;
  int best = kFloor;
  for (int i = 0; i < count; ++i) {
    const PieceMoves p = generate(white, cand[i], list);
    if (p.rows <= 0 || p.score < greatest) continue;
    if (p.score > greatest) {
      greatest = p.score;
      best = kFloor;
    }
    eva_at[ply] = p.eva;
    const bool deeper = reply_searched(ply);
    // Below the last searched ply a move is worth its gain: read it from the text, unapplied.
    if (!deeper) {
      for (int r = 0; r < p.rows; ++r) {
        const int len = p.len(list[r]);
        const int gain = p.score + kBonusWeight * bonus_of(white, p.code, list[r], len);
        if (gain > best) best = gain;
      }
      continue;
    }
    for (int r = 0; r < p.rows; ++r) {
      const char* m = list[r];
      const int len = p.len(m);
      const int bonus = apply(white, m, len, p.eva);
      const int reply = reply_value(ply);
      const int value = p.score + kBonusWeight * bonus - reply;
      if (value > best) best = value;
      undo(white, m, len, p.eva, bonus, p.code);
      if (stats == nullptr) continue;
      if (is_capture(p.eva)) ++stats->captures_applied;
      stats->last_reply = reply;
    }
  }
  if (stats != nullptr) stats->greatest = greatest;
  return best;
}

// Ply 16 scores black's moves by their gain alone, without applying them.
int Search::static_ply() {
  int cand[kSlots];
  const int count = e_.chkprisn(cand);
  if (count <= 0) return kFloor;
  MoveRow* list = e_.depl[kStaticPly];
  int greatest = 0;
  int best = kFloor;
  for (int i = 0; i < count; ++i) {
    const PieceMoves p = generate(false, cand[i], list);
    if (p.rows <= 0 || p.score < greatest) continue;
    if (p.score > greatest) {
      greatest = p.score;
      best = kFloor;
    }
    for (int r = 0; r < p.rows; ++r) {
      const int len = p.len(list[r]);
      const int gain = p.score + kBonusWeight * bonus_of(false, p.code, list[r], len);
      if (gain > best) best = gain;
    }
  }
  return best;
}

// The triple that decides between root moves of equal value.
struct Triple {
  int reply_count;
  int gain;
  int reply_score;
  bool operator==(const Triple& o) const {
    return reply_count == o.reply_count && gain == o.gain && reply_score == o.reply_score;
  }
  bool no_worse_than(const Triple& o) const {
    return reply_count <= o.reply_count && gain >= o.gain && reply_score <= o.reply_score;
  }
};

// The plies 2 .. last below the root moves, shared out: walked here in the order of
// Search::expand, every move of the last one a task, the values then combined in that same
// order, so that the resets of the greatest capture, the reply counts and the last reply come
// out as the search alone gives them.  Only plies whose replies are always searched are shared.
class SharedPlies {
 public:
  SharedPlies(EngineInstance& e, Search& search, int last) : e_(e), search_(search), last_(last) {}

  // Walks the ply below the move just applied; returns its node.
  int split(int ply);
  // The best value of a node, as Search::expand returns it; stats as it leaves them.
  int replay(int node, ReplyStats* stats) const;
  std::vector<SplitTask>& tasks() { return tasks_; }

 private:
  struct Move {
    int gain;  // score plus the bonus of the move applied
    bool capture;
    bool resets;  // first move of a piece that takes more than those before: best starts over
    int below;    // its reply: a node, or a task on the last ply
  };
  struct Node {
    std::vector<Move> moves;
    int greatest = 0;
    bool blocked = false;  // no candidate: the ply is worth kFloor
    bool last = false;
  };

  int add_task(int ply);

  EngineInstance& e_;
  Search& search_;
  int last_;
  std::vector<Node> nodes_;
  std::vector<SplitTask> tasks_;
};

// The last ply that an instance walks itself before sharing the subtrees below it out.  The
// deeper the level, the bigger a subtree and the likelier one holds up the turn: split finer.
constexpr int kDeepestShared = 4;
int last_shared_ply(int niveau) {
  return niveau >= 4 ? kDeepestShared : 3;
}
// The replay takes every move of a shared ply as searched below: plies 3 to 5 always are.
constexpr bool always_searched(int ply) {
  return kPlyRules[ply].min_level == 1 && kPlyRules[ply].capture_from > kPlyRules[ply].capture_to;
}
static_assert(always_searched(3) && always_searched(4) && always_searched(kDeepestShared + 1));

int SharedPlies::split(int ply) {
  const int node = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  nodes_[node].last = ply == last_;
  int cand[kSlots];
  const int count = search_.candidates(ply, cand);
  if (count <= 0) {
    nodes_[node].blocked = true;
    return node;
  }
  const bool white = white_ply(ply);
  MoveRow* list = e_.depl[ply];
  int greatest = 0;
  for (int i = 0; i < count; ++i) {
    const PieceMoves p = search_.generate(white, cand[i], list);
    if (p.rows <= 0 || p.score < greatest) continue;
    const bool resets = p.score > greatest;
    if (resets) greatest = p.score;
    search_.eva_at[ply] = p.eva;
    for (int r = 0; r < p.rows; ++r) {
      const char* m = list[r];
      const int len = p.len(m);
      const int bonus = search_.apply(white, m, len, p.eva);
      const int below = ply == last_ ? add_task(ply + 1) : split(ply + 1);
      nodes_[node].moves.push_back(
          {p.score + kBonusWeight * bonus, is_capture(p.eva), resets && r == 0, below});
      search_.undo(white, m, len, p.eva, bonus, p.code);
    }
  }
  nodes_[node].greatest = greatest;
  return node;
}

int SharedPlies::add_task(int ply) {
  SplitTask t;
  t.position = e_;
  t.niveau = e_.niveau;
  t.ply = ply;
  std::memcpy(t.eva_at, search_.eva_at, sizeof t.eva_at);
  tasks_.push_back(t);
  return static_cast<int>(tasks_.size()) - 1;
}

int SharedPlies::replay(int node, ReplyStats* stats) const {
  const Node& n = nodes_[node];
  if (n.blocked) return kFloor;
  int best = kFloor;
  for (const Move& m : n.moves) {
    if (m.resets) best = kFloor;
    const int reply = n.last ? tasks_[m.below].value : replay(m.below, nullptr);
    const int value = m.gain - reply;
    if (value > best) best = value;
    if (stats == nullptr) continue;
    if (m.capture) ++stats->captures_applied;
    stats->last_reply = reply;
  }
  if (stats != nullptr) stats->greatest = n.greatest;
  return best;
}

// The root: the instance's slice, the value of each root move and the record of the best.
class Root {
 public:
  Root(EngineInstance& e, int count) : e_(e), search_(e), count_(count) {}

  void run(const int* cand);
  // The same, the subtrees below the root moves worked out by the pool's helpers.
  void run_shared(const int* cand, SearchPool& pool, int last_shared);
  void finish();

 private:
  // What a root move is worth without its replies being searched.
  enum class Kind { kSearched, kBlocked, kForced };
  // A root move as the shared run meets it, its replies not yet valued.
  struct Pending {
    MoveRow row;
    int gain;
    int taken;
    bool capture;
    bool resets;
    Kind kind;
    int replies;  // node of ply 2
  };

  bool starts_piece(const PieceMoves& p);
  void begin_greatest(int taken);
  void examine(const PieceMoves& p, const char* m);
  Kind kind_of(const PieceMoves& p, int* cand, int* count);
  int value(const PieceMoves& p, int gain, Triple& t);
  int searched_value(bool capture, int gain, int replies_best, const ReplyStats& stats, Triple& t);
  void record(const char* m, int v, const Triple& t);
  void copy_row(int row, const char* m) {
    std::strncpy(e_.liste_dep[row], m, kRowChars);
    e_.liste_dep[row][kRowChars] = '\0';
  }

  EngineInstance& e_;
  Search search_;
  int count_;  // the root's candidate count
  int best_ = kRootFloor;
  int greatest_ = 0;
  Triple stored_ = {0, 0, 0};
};

// Whether the piece's moves are examined at all; a piece that takes more than the ones before
// starts the record over.
bool Root::starts_piece(const PieceMoves& p) {
  return p.rows > 0 && p.score >= greatest_;
}

void Root::begin_greatest(int taken) {
  // Only the moves that take the most count: what was recorded before is dropped.
  best_ = kFloor;
  e_.max_prise = taken;
  e_.nbre_dep = -1;
}

void Root::run(const int* cand) {
  MoveRow* list = e_.depl[1];
  for (int i = 0; i < count_; ++i) {
    const PieceMoves p = search_.generate(true, cand[i], list);
    if (!starts_piece(p)) continue;
    if (p.score > greatest_) {
      greatest_ = p.score;
      begin_greatest(p.taken);
    }
    search_.eva_at[1] = p.eva;
    for (int r = 0; r < p.rows; ++r) examine(p, list[r]);
  }
}

void Root::run_shared(const int* cand, SearchPool& pool, int last_shared) {
  SharedPlies shared(e_, search_, last_shared);
  std::vector<Pending> pending;
  MoveRow* list = e_.depl[1];
  for (int i = 0; i < count_; ++i) {
    const PieceMoves p = search_.generate(true, cand[i], list);
    if (!starts_piece(p)) continue;
    const bool resets = p.score > greatest_;
    if (resets) greatest_ = p.score;
    search_.eva_at[1] = p.eva;
    for (int r = 0; r < p.rows; ++r) {
      const char* m = list[r];
      if (e_.root_watch != nullptr) e_.root_watch(e_, m, p.taken);
      const int len = p.len(m);
      const int bonus = search_.apply(true, m, len, p.eva);
      Pending& q = pending.emplace_back();
      std::strncpy(q.row, m, kRowChars);
      q.row[kRowChars] = '\0';
      q.gain = p.score + kBonusWeight * bonus;
      q.taken = p.taken;
      q.capture = is_capture(p.score);
      q.resets = resets && r == 0;
      int reply_cand[kSlots], reply_count;
      q.kind = kind_of(p, reply_cand, &reply_count);
      q.replies = q.kind == Kind::kSearched ? shared.split(2) : -1;
      search_.undo(true, m, len, p.eva, bonus, p.code);
    }
  }
  pool.run(shared.tasks(), e_);
  for (const Pending& q : pending) {
    if (q.resets) begin_greatest(q.taken);
    Triple t = {0, q.gain, 0};
    int v = q.kind == Kind::kBlocked ? kBlackBlocked : q.gain;
    if (q.kind == Kind::kSearched) {
      ReplyStats stats;
      const int replies_best = shared.replay(q.replies, &stats);
      v = searched_value(q.capture, q.gain, replies_best, stats, t);
    }
    record(q.row, v, t);
  }
}

void Root::examine(const PieceMoves& p, const char* m) {
  if (e_.root_watch != nullptr) e_.root_watch(e_, m, p.taken);
  const int len = p.len(m);
  const int bonus = search_.apply(true, m, len, p.eva);
  const int gain = p.score + kBonusWeight * bonus;
  Triple t = {0, gain, 0};
  const int v = value(p, gain, t);
  record(m, v, t);
  search_.undo(true, m, len, p.eva, bonus, p.code);
}

Root::Kind Root::kind_of(const PieceMoves& p, int* cand, int* count) {
  *count = e_.chkprisn(cand);
  if (*count <= 0) return Kind::kBlocked;
  // A forced capture, the only move of the slice: taken for its gain, not searched.
  if (is_capture(p.eva) && count_ == 1 && p.rows == 1) return Kind::kForced;
  return Kind::kSearched;
}

int Root::value(const PieceMoves& p, int gain, Triple& t) {
  int cand[kSlots], count;
  const Kind kind = kind_of(p, cand, &count);
  if (kind == Kind::kBlocked) return kBlackBlocked;
  if (kind == Kind::kForced) return gain;
  ReplyStats stats;
  const int replies_best = search_.expand(2, cand, count, &stats);
  return searched_value(is_capture(p.score), gain, replies_best, stats, t);
}

int Root::searched_value(bool capture, int gain, int replies_best, const ReplyStats& stats,
                         Triple& t) {
  int v = gain - replies_best;
  t.reply_count = stats.captures_applied;
  t.reply_score = stats.greatest;
  if (is_capture(stats.greatest) && !capture && stats.last_reply <= 0) v -= kExposedPenalty;
  return v;
}

void Root::record(const char* m, int v, const Triple& t) {
  if (v > best_) {
    copy_row(0, m);
    e_.nbre_dep = 1;
    best_ = v;
    stored_ = t;
    return;
  }
  if (v != best_ || e_.nbre_dep < 1 || !t.no_worse_than(stored_)) return;
  if (!(t == stored_)) {
    copy_row(0, m);
    e_.nbre_dep = 1;
    stored_ = t;
  } else if (e_.nbre_dep < kRecordedRows) {
    copy_row(e_.nbre_dep, m);
    ++e_.nbre_dep;
  }
}

void Root::finish() {
  e_.rc = best_ - stored_.reply_score / kEvaCapture;
  if (e_.nbre_dep < 0) e_.rc = kNoMoveResult;
  if (best_ >= kBlackBlocked) e_.rc = kWonResult;
}

}  // namespace

void EngineInstance::evalue() {
  const SearchScope scope(*this);
  nbre_dep = -1;
  int cand[kSlots];
  const int first = number - 1;
  const int count = chkprise(cand, first, first + kSliceStep + 1, kSliceStep);
  if (count <= 0) {
    rc = kNoMoveResult;
    return;
  }
  Root root(*this, count);
  if (helpers != nullptr && helpers->workers() > 0) {
    root.run_shared(cand, *helpers, last_shared_ply(niveau));
  } else {
    root.run(cand);
  }
  root.finish();
}

int EngineInstance::evalue2(int eva6, int eva5) {
  if (niveau <= 1) return 0;
  const SearchScope scope(*this);
  Search s(*this);
  s.eva_at[5] = eva5;
  s.eva_at[6] = eva6;
  return s.ply_value(7);
}

int EngineInstance::evalue_below(int ply, const int* eva_at) {
  // A helper's subtree is a search of its own: without the scope every evalue2 and candidate
  // list below it would work the occupancy sets out from the board again.
  const SearchScope scope(*this);
  Search s(*this);
  std::memcpy(s.eva_at, eva_at, sizeof s.eva_at);
  return s.ply_value(ply);
}

int EngineInstance::evalue3(int eva11, int eva12) {
  if (!is_capture(eva11) && !is_capture(eva12)) return 0;
  if (niveau <= 3) return 0;
  const SearchScope scope(*this);
  Search s(*this);
  s.eva_at[11] = eva11;
  s.eva_at[12] = eva12;
  return s.ply_value(13);
}

}  // namespace korvan
