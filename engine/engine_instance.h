// One instance of the search engine.  The program holds ten of them; each owns a complete
// private copy of the search state, so the ten can search side by side on ten threads without
// sharing anything writable.  Instance N (1 to 10) differs from the others only in the slice of
// white pieces it searches at the root: slots N - 1 and N + 9.
//
// The instance's position is a BoardState (tab_pion, adr_blanc, adr_noir, str) that it keeps to
// itself: the operations that move or remove pieces are the instance's own, which keep the
// occupancy sets with the board, and the instance cannot be taken for a plain BoardState, on
// which the same calls would leave the sets behind.  What does not move a piece (the black
// per-direction tests, lifting a capture mark, the entries) is the BoardState's.
#pragma once

#include <cstddef>

#include "board/board_state.h"
#include "engine/occupancy.h"

namespace korvan {

constexpr int kPlies = 16;  // depl[1] .. depl[16]

class SearchPool;

// Instances sit side by side (the ten in an array, the pool's helpers allocated one after the
// other) and each writes its board and occupancy sets at every move: a cache line of their own
// keeps one instance's last line from being shared with the next one's first.
constexpr std::size_t kCacheLine = 64;

struct alignas(kCacheLine) EngineInstance : private BoardState {
  explicit EngineInstance(int number = 1) : number(number) {}

  using BoardState::adr_blanc;
  using BoardState::adr_noir;
  using BoardState::black_entry;
  using BoardState::evadp1bd;
  using BoardState::evadp1nd;
  using BoardState::evdp1dn1;  // the black per-direction tests (mark 69)
  using BoardState::evdp1dn2;
  using BoardState::evdp1dn3;
  using BoardState::evdp1dn4;
  using BoardState::evdp1ng1;
  using BoardState::evdp1ng2;
  using BoardState::evdp1ng3;
  using BoardState::evdp1ng4;
  using BoardState::remet_b;  // lifts a capture mark: the piece never left the sets
  using BoardState::remet_n;
  using BoardState::str;
  using BoardState::tab_pion;
  using BoardState::white_entry;
  using BoardState::write_step;

  int number;  // 1 to 10

  // ---- state ----
  MoveRow depl[17][kPieceRows];  // depl[1] .. depl[16]: one move list per ply (depl[0] unused)
  int nbre_prise = 0;            // pieces taken by each row of the last generator call
  int eva = 0;                   // 9 captures, 0 plain moves, -1 a king without a move
  MoveRow liste_dep[64];         // result: the equally best root moves
  int nbre_dep = -1;             // result: their count, -1 when none was recorded
  int max_prise = 0;             // result: pieces taken by the recorded moves
  int rc = 0;                    // result: their value
  int niveau = 1;                // the level, read only during a search
#ifdef KORVAN_COUNT_MOVES
  long long moves_applied = 0;  // benchmark builds only
#endif

  // Takes the board and both lists of a position (the game's, or another instance's).
  void set_position(const BoardState& s);
  // The position as it stands, to be copied or compared; read only.
  const BoardState& position() const {
    return *this;
  }

  // ---- move application (with crowning) and its undoing ----
  // Each keeps the occupancy sets with the board.
  int depl2_b(const char* from, const char* to);  // 1 when a white man was crowned
  int depl2_n(const char* from, const char* to);  // 1 when a black man was crowned
  void remet2_b(char code);  // puts back a white piece removed by sup_blan (entry and square)
  void remet2_n(char code);
  void resto_b(const char* sq, char code);  // undoes the crowning of a white man
  void resto_n(const char* sq, char code);
  void depl_b(const char* from, const char* to);
  void depl_n(const char* from, const char* to);
  int sup_blan(char code);
  int sup_noir(char code);

  // ---- per-direction tests of the white pieces (mark 67) ----
  int evdp1bg1(const char* sq);
  int evdp1bg2(const char* sq);
  int evdp1bg3(const char* sq);
  int evdp1bg4(const char* sq);
  int evdp1db1(const char* sq);
  int evdp1db2(const char* sq);
  int evdp1db3(const char* sq);
  int evdp1db4(const char* sq);

  // ---- candidate pieces ----
  // White slots first, first + step, ... below limit that can move (only those that can capture
  // as soon as one can); fills list (20 ints) and returns the count.
  int chkprise(int* list, int first, int limit, int step);
  int chkprisn(int* list);  // the same for the 20 black slots

  // The side to move at a glance, without a list or a move generated.
  struct Outlook {
    bool capture;    // a piece can capture
    bool move;       // a piece can move
    bool crown;      // a man can step onto the far row
    Bits capturing;  // the squares of the pieces that can capture
  };
  Outlook outlook(bool white);
  // The candidate list of the side when the outlook said it can capture: the same list as
  // chkprise over every slot or chkprisn, without probing the board again.
  int capturing_candidates(bool white, Bits capturing, int* list) const;

  // ---- move generators: whole moves into a 19-row list; set nbre_prise and eva ----
  int evadep_b(const char* entry, MoveRow* list);  // white man
  int evadep_n(const char* entry, MoveRow* list);  // black man
  int evadepdb(const char* entry, MoveRow* list);  // white king
  int evadepdn(const char* entry, MoveRow* list);  // black king

  // ---- look-ahead ----
  // The search of one machine turn: the root over this instance's slice, plies 2 to 6, and
  // plies 7 to 16 by level.  Leaves liste_dep, nbre_dep, max_prise and rc.
  void evalue();
  int evalue2(int eva6, int eva5);    // plies 7 to 12; the best value of ply 7
  int evalue3(int eva11, int eva12);  // plies 13 to 16; the best value of ply 13
  // The best value of a ply below the root, eva_at[1 .. ply - 1] telling what was moved above.
  int evalue_below(int ply, const int* eva_at);
  // The pool whose helper engines evalue() hands subtrees to; null (or a pool without workers)
  // searches alone.  The results are the same either way.
  SearchPool* pool = nullptr;
  // A test's view of the root: called for every root move examined (applied), with the number
  // of pieces it takes.  Null in the program.
  void (*root_watch)(EngineInstance& e, const char* row, int taken) = nullptr;

  // ---- perft through the machinery above ----
  // Leaves of the move tree of the given depth (1 to 16): at each ply the moves are the rows of
  // the candidate pieces whose capture score (eva * nbre_prise) is the greatest of the side's.
  // Captures of the same pieces by different paths count apart.  The position is restored.
  long long perft(int depth, bool white_to_move);

 private:
  // A search running on this instance: the outermost one works the occupancy sets out from
  // tab_pion, as tests and callers may have filled the board directly; inside it the move
  // application keeps them.
  class SearchScope {
   public:
    explicit SearchScope(EngineInstance& e) : e_(e) {
      if (e_.searching_.depth++ == 0) e_.occ_.rebuild(e_.tab_pion);
    }
    ~SearchScope() { --e_.searching_.depth; }
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

   private:
    EngineInstance& e_;
  };

  // How many searches run on this very object; a copy of the instance is not inside them.
  struct ScopeDepth {
    int depth = 0;
    ScopeDepth() = default;
    ScopeDepth(const ScopeDepth&) {}
    ScopeDepth& operator=(const ScopeDepth&) { return *this; }
  };

  Occupancy occ_;
  ScopeDepth searching_;

  // Outside a search the board may have been written directly: the sets are worked out anew.
  void sync_occupancy() {
    if (searching_.depth == 0) occ_.rebuild(tab_pion);
  }

  // The number of rows the generators would give the side to move, when it cannot capture.
  int plain_row_count(bool white) const;

  long long perft_ply(int ply, int depth, bool white);
  int generate(bool white, int slot, MoveRow* rows);
  long long perft_piece(int ply, int depth, bool white, int n);
};

// Applying a move on an instance's own state with crowning, and taking it back.  A move goes
// from its origin straight to its final square; the pieces it takes are removed by sup_noir /
// sup_blan, and put back by remet2_n / remet2_b with their list entries, whose digits removal
// left in place.  Each square's index is worked out once, for the board and the sets alike.
inline int EngineInstance::depl2_b(const char* from, const char* to) {
  const int f = sq_index(from), t = sq_index(to);
  occ_.move(true, f, t);
  const int code = tab_pion[f];
  tab_pion[f] = kEmpty;
  char* e = white_entry(code);
  e[0] = to[0];
  e[1] = to[1];
  // A man crowns only where the move ends; passing row 9 inside a capture does not count.
  if (!is_white_king(code) && to[0] == '9') {
    e[2] = static_cast<char>(code - kCrownShift);
    tab_pion[t] = e[2];
    occ_.crown(t);
    return 1;
  }
  tab_pion[t] = e[2];
  return 0;
}

inline int EngineInstance::depl2_n(const char* from, const char* to) {
  const int f = sq_index(from), t = sq_index(to);
  occ_.move(false, f, t);
  const int code = tab_pion[f];
  tab_pion[f] = kEmpty;
  char* e = black_entry(code);
  e[0] = to[0];
  e[1] = to[1];
  if (!is_black_king(code) && to[0] == '0') {
    e[2] = static_cast<char>(code + kCrownShift);
    tab_pion[t] = e[2];
    occ_.crown(t);
    return 1;
  }
  tab_pion[t] = e[2];
  return 0;
}

inline void EngineInstance::remet2_b(char code) {
  char* e = white_entry(code);
  e[2] = code;
  const int sq = sq_index(e);
  tab_pion[sq] = code;
  occ_.put(true, sq, is_white_king(code));
}

inline void EngineInstance::remet2_n(char code) {
  char* e = black_entry(code);
  e[2] = code;
  const int sq = sq_index(e);
  tab_pion[sq] = code;
  occ_.put(false, sq, is_black_king(code));
}

inline void EngineInstance::resto_b(const char* sq, char code) {
  if (is_white_king(code)) return;
  const int s = sq_index(sq);
  tab_pion[s] = code;
  adr_blanc[3 * (code - kWhiteManBase) + 2] = code;
  occ_.uncrown(s);
}

inline void EngineInstance::resto_n(const char* sq, char code) {
  if (is_black_king(code)) return;
  const int s = sq_index(sq);
  tab_pion[s] = code;
  adr_noir[3 * (code - kBlackManBase) + 2] = code;
  occ_.uncrown(s);
}

inline void EngineInstance::depl_b(const char* from, const char* to) {
  const int f = sq_index(from), t = sq_index(to);
  occ_.move(true, f, t);
  char* e = white_entry(tab_pion[f]);
  e[0] = to[0];
  e[1] = to[1];
  tab_pion[f] = kEmpty;
  tab_pion[t] = e[2];
}

inline void EngineInstance::depl_n(const char* from, const char* to) {
  const int f = sq_index(from), t = sq_index(to);
  occ_.move(false, f, t);
  char* e = black_entry(tab_pion[f]);
  e[0] = to[0];
  e[1] = to[1];
  tab_pion[f] = kEmpty;
  tab_pion[t] = e[2];
}

inline int EngineInstance::sup_blan(char code) {
  char* e = white_entry(code);
  const int sq = sq_index(e);
  occ_.remove(true, sq);
  e[2] = kEmptyCode;
  tab_pion[sq] = kEmpty;
  return is_white_king(code) ? 1 : 0;
}

inline int EngineInstance::sup_noir(char code) {
  char* e = black_entry(code);
  const int sq = sq_index(e);
  occ_.remove(false, sq);
  e[2] = kEmptyCode;
  tab_pion[sq] = kEmpty;
  return is_black_king(code) ? 1 : 0;
}

using EngineTest = int (EngineInstance::*)(const char*);

// The white tables of every instance, indexed by direction (entry 0 repeats entry 1); the black
// ones are the BoardState's (kBlackManTests, kBlackKingTests).
constexpr EngineTest evdp1bg_table[5] = {&EngineInstance::evdp1bg1, &EngineInstance::evdp1bg1,
                                         &EngineInstance::evdp1bg2, &EngineInstance::evdp1bg3,
                                         &EngineInstance::evdp1bg4};
constexpr EngineTest evdp1db_table[5] = {&EngineInstance::evdp1db1, &EngineInstance::evdp1db1,
                                         &EngineInstance::evdp1db2, &EngineInstance::evdp1db3,
                                         &EngineInstance::evdp1db4};

}  // namespace korvan
