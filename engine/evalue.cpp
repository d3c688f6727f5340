// The look-ahead of one engine instance: the root over the instance's slice, and plies 2 to 16
// expanded by one routine; a ply whose replies are not searched (ply 16 always) is valued from
// its move texts without applying them.  A negamax without pruning over the moves that the rule
// of greatest capture allows; every move is applied and taken back in place, nothing is
// allocated below the root, and each ply keeps its candidates on the stack and its moves in the
// instance's depl[ply].  A root that shares its subtrees out walks the plies above them with the
// same routine and, once the subtrees are valued, hands their values to the same rules in the
// same order: the two ways cannot come out differently.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine_instance.h"
#include "engine/search_pool.h"

namespace korvan {
namespace {

constexpr int kBonusWeight = 21;        // a crowning or a king taken
constexpr int kFloor = -200;            // a ply's best value when nothing better is found
constexpr int kRootFloor = -400;        // the root's, until a move takes pieces
constexpr int kBlackBlocked = 1000;     // a root move after which black cannot move
constexpr int kWonResult = 300;         // rc of such a move
constexpr int kNoMoveResult = -300;     // rc when nothing was recorded
constexpr int kExposedPenalty = 22;     // a plain root move that lets black take for nothing
constexpr int kRecordedRows = 63;       // rows of liste_dep that hold recorded moves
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

// The rule of greatest capture, as each piece's capture score comes in: a piece that takes
// fewer than one before it is not examined, one that takes more starts the value over.
class GreatestCapture {
 public:
  enum Verdict { kSkip, kJoin, kRestart };
  Verdict admit(int score) {
    if (score < greatest_) return kSkip;
    if (score == greatest_) return kJoin;
    greatest_ = score;
    return kRestart;
  }
  int greatest() const { return greatest_; }

 private:
  int greatest_ = 0;
};

// The value of one ply as its moves come in, in the order the search meets them: the best of
// the moves that the rule of greatest capture lets count, the floor when there is none, and
// what the root reads of ply 2.  The plain search hands it each move as soon as the move's
// reply is known; the shared search hands it the same moves in the same order once their
// subtrees are back.
class PlyValue {
 public:
  explicit PlyValue(ReplyStats* stats = nullptr) : stats_(stats) {}

  // Whether the moves of a piece with this capture score count.
  bool admit(int score) {
    const GreatestCapture::Verdict v = greatest_.admit(score);
    if (v == GreatestCapture::kRestart) best_ = kFloor;
    return v != GreatestCapture::kSkip;
  }
  // A move whose replies are not searched: worth its gain.
  void unsearched(int gain) { best_ = std::max(best_, gain); }
  // A move applied and answered: worth its gain less its reply's best value.
  void searched(int gain, bool capture, int reply) {
    best_ = std::max(best_, gain - reply);
    if (stats_ == nullptr) return;
    if (capture) ++stats_->captures_applied;
    stats_->last_reply = reply;
  }
  int value() const {
    if (stats_ != nullptr) stats_->greatest = greatest_.greatest();
    return best_;
  }

 private:
  ReplyStats* stats_;
  GreatestCapture greatest_;
  int best_ = kFloor;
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

  // Best value of a ply, its candidates not yet found.  A ply whose replies are not searched
  // (ply 16 always) is worth its best gain, and a plain one only its crowning steps: 0, or a
  // crowning's bonus when a man can step onto the far row, seen at a glance.
  int ply_value(int ply) {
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
    return expand(ply, cand, count, nullptr);
  }

  // The moves of the candidates, valued.
  int expand(int ply, const int* cand, int count, ReplyStats* stats) {
    PlyValue v(stats);
    each_move(ply, cand, count, v,
              [&](int gain, bool capture, int) { v.searched(gain, capture, reply_value(ply)); });
    return v.value();
  }

  // The moves of a ply in the search's order: every row of each piece that v admits, valued
  // into v unapplied when its replies are not searched, else applied, handed to
  // below(gain, capture, score) and taken back.
  template <class Below>
  void each_move(int ply, const int* cand, int count, PlyValue& v, Below&& below) {
    const bool white = white_ply(ply);
    MoveRow* list = e_.depl[ply];
    for (int i = 0; i < count; ++i) {
      const PieceMoves p = generate(white, cand[i], list);
      if (p.rows <= 0 || !v.admit(p.score)) continue;
      eva_at[ply] = p.eva;
      if (!reply_searched(ply)) {  // read from the text: nothing below needs the move applied
        for (int r = 0; r < p.rows; ++r) {
          const int len = p.len(list[r]);
          v.unsearched(p.score + kBonusWeight * bonus_of(white, p.code, list[r], len));
        }
        continue;
      }
      for (int r = 0; r < p.rows; ++r) {
        const char* m = list[r];
        const int len = p.len(m);
        const int bonus = apply(white, m, len, p.eva);
        below(p.score + kBonusWeight * bonus, is_capture(p.eva), p.score);
        undo(white, m, len, p.eva, bonus, p.code);
      }
    }
  }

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

  EngineInstance& engine() const {
    return e_;
  }

 private:
  EngineInstance& e_;
  const ReplyRule* replies_;  // the level's row of kReplyRules
};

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

// The plies 2 .. last below the root moves, shared out: walked here by Search::each_move, every
// move of the last one a task, and the values then handed to a PlyValue in that same order,
// so that the shared search comes out as the plain one.  Only plies whose replies are always
// searched are shared.
class SharedPlies {
 public:
  SharedPlies(Search& search, int last) : search_(search), last_(last) {}

  // Walks a ply below the move just applied, its candidates given; returns its node.
  int split(int ply, const int* cand, int count);
  // The best value of a node, as Search::expand gives it; stats as it leaves them.
  int replay(int node, ReplyStats* stats) const;
  std::vector<SplitTask>& tasks() { return tasks_; }

 private:
  struct Move {
    int score;  // its piece's capture score
    int gain;   // score plus the bonus of the move applied
    bool capture;
    int below;  // its reply: a node, or a task on the last ply
  };
  struct Node {
    std::vector<Move> moves;
    bool last = false;
  };

  int split_below(int ply);
  int add_task(int ply);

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

int SharedPlies::split(int ply, const int* cand, int count) {
  const int node = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  nodes_[node].last = ply == last_;
  PlyValue admitted;  // only its rule of greatest capture counts here; the values come later
  search_.each_move(ply, cand, count, admitted, [&](int gain, bool capture, int score) {
    const int below = ply == last_ ? add_task(ply + 1) : split_below(ply + 1);
    nodes_[node].moves.push_back({score, gain, capture, below});
  });
  return node;
}

int SharedPlies::split_below(int ply) {
  int cand[kSlots];
  const int count = search_.candidates(ply, cand);
  return split(ply, cand, count);
}

int SharedPlies::add_task(int ply) {
  SplitTask t;
  t.position = search_.engine().position();
  t.niveau = search_.engine().niveau;
  t.ply = ply;
  std::memcpy(t.eva_at, search_.eva_at, sizeof t.eva_at);
  tasks_.push_back(t);
  return static_cast<int>(tasks_.size()) - 1;
}

int SharedPlies::replay(int node, ReplyStats* stats) const {
  const Node& n = nodes_[node];
  PlyValue v(stats);
  for (const Move& m : n.moves) {
    v.admit(m.score);  // every move here was admitted by the walk; this starts over where it did
    v.searched(m.gain, m.capture, n.last ? tasks_[m.below].value : replay(m.below, nullptr));
  }
  return v.value();
}

// The root: the instance's slice, the value of each root move and the record of the best.
class Root {
 public:
  Root(EngineInstance& e, int count) : e_(e), search_(e), count_(count) {}

  // Each root move valued as soon as it is met.
  void run(const int* cand);
  // The same, the subtrees below the root moves handed to the pool first.
  void run_shared(const int* cand, SearchPool& pool, int last_shared);
  void finish();

 private:
  // What a root move is worth without its replies being searched.
  enum class Kind { kSearched, kBlocked, kForced };
  // A root move as the walk meets it, its replies not yet valued.
  struct RootMove {
    int gain;
    int taken;
    bool capture;
    bool restarts;  // first move of a piece that takes more than those before: record anew
    Kind kind;
  };
  struct Pending {
    MoveRow row;
    RootMove move;
    int replies;  // node of ply 2
  };

  template <class OnMove>
  void each_move(const int* cand, OnMove&& on_move);
  Kind kind_of(const PieceMoves& p, int* cand, int* count);
  void settle(const char* m, const RootMove& q, int replies_best, const ReplyStats& stats);
  void record(const char* m, int v, const Triple& t);
  static void copy_row(MoveRow& row, const char* m) {
    std::strncpy(row, m, kRowChars);
    row[kRowChars] = '\0';
  }

  EngineInstance& e_;
  Search search_;
  int count_;  // the root's candidate count
  GreatestCapture greatest_;
  int best_ = kRootFloor;
  Triple stored_ = {0, 0, 0};
};

// The root moves in the search's order, each applied and handed to
// on_move(row, move, black's candidates after it, their count), then taken back.
template <class OnMove>
void Root::each_move(const int* cand, OnMove&& on_move) {
  MoveRow* list = e_.depl[1];
  for (int i = 0; i < count_; ++i) {
    const PieceMoves p = search_.generate(true, cand[i], list);
    if (p.rows <= 0) continue;
    const GreatestCapture::Verdict verdict = greatest_.admit(p.score);
    if (verdict == GreatestCapture::kSkip) continue;
    search_.eva_at[1] = p.eva;
    for (int r = 0; r < p.rows; ++r) {
      const char* m = list[r];
      if (e_.root_watch != nullptr) e_.root_watch(e_, m, p.taken);
      const int len = p.len(m);
      const int bonus = search_.apply(true, m, len, p.eva);
      int reply_cand[kSlots], reply_count;
      const RootMove q = {p.score + kBonusWeight * bonus, p.taken, is_capture(p.score),
                          verdict == GreatestCapture::kRestart && r == 0,
                          kind_of(p, reply_cand, &reply_count)};
      on_move(m, q, reply_cand, reply_count);
      search_.undo(true, m, len, p.eva, bonus, p.code);
    }
  }
}

void Root::run(const int* cand) {
  each_move(cand, [&](const char* m, const RootMove& q, const int* reply_cand, int reply_count) {
    ReplyStats stats;
    const int replies_best =
        q.kind == Kind::kSearched ? search_.expand(2, reply_cand, reply_count, &stats) : 0;
    settle(m, q, replies_best, stats);
  });
}

void Root::run_shared(const int* cand, SearchPool& pool, int last_shared) {
  SharedPlies shared(search_, last_shared);
  std::vector<Pending> pending;
  each_move(cand, [&](const char* m, const RootMove& q, const int* reply_cand, int reply_count) {
    Pending& p = pending.emplace_back();
    copy_row(p.row, m);
    p.move = q;
    p.replies = q.kind == Kind::kSearched ? shared.split(2, reply_cand, reply_count) : -1;
  });
  pool.run(shared.tasks(), e_);
  for (const Pending& p : pending) {
    ReplyStats stats;
    const int replies_best = p.move.kind == Kind::kSearched ? shared.replay(p.replies, &stats) : 0;
    settle(p.row, p.move, replies_best, stats);
  }
}

Root::Kind Root::kind_of(const PieceMoves& p, int* cand, int* count) {
  *count = e_.chkprisn(cand);
  if (*count <= 0) return Kind::kBlocked;
  // A forced capture, the only move of the slice: taken for its gain, not searched.
  if (is_capture(p.eva) && count_ == 1 && p.rows == 1) return Kind::kForced;
  return Kind::kSearched;
}

// A root move's value, its replies valued, and its record.  The first move of a piece that
// takes more than those before drops what was recorded: only the moves that take the most
// count.  A plain move that lets black take, whose last reply examined gains nothing back, is
// worth the penalty less.
void Root::settle(const char* m, const RootMove& q, int replies_best, const ReplyStats& stats) {
  if (q.restarts) {
    best_ = kFloor;
    e_.max_prise = q.taken;
    e_.nbre_dep = -1;
  }
  Triple t = {0, q.gain, 0};
  int v = q.gain;
  if (q.kind == Kind::kBlocked) {
    v = kBlackBlocked;
  } else if (q.kind == Kind::kSearched) {
    v = q.gain - replies_best;
    t.reply_count = stats.captures_applied;
    t.reply_score = stats.greatest;
    if (is_capture(stats.greatest) && !q.capture && stats.last_reply <= 0) v -= kExposedPenalty;
  }
  record(m, v, t);
}

void Root::record(const char* m, int v, const Triple& t) {
  if (v > best_) {
    copy_row(e_.liste_dep[0], m);
    e_.nbre_dep = 1;
    best_ = v;
    stored_ = t;
    return;
  }
  if (v != best_ || e_.nbre_dep < 1 || !t.no_worse_than(stored_)) return;
  if (!(t == stored_)) {
    copy_row(e_.liste_dep[0], m);
    e_.nbre_dep = 1;
    stored_ = t;
  } else if (e_.nbre_dep < kRecordedRows) {
    copy_row(e_.liste_dep[e_.nbre_dep], m);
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
  if (pool != nullptr && pool->workers() > 0) {
    root.run_shared(cand, *pool, last_shared_ply(niveau));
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
