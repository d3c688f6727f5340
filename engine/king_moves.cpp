// Move generators of the kings: the slides of a king that cannot capture, or every capture
// sequence taking the greatest number of pieces.  A flying king chooses where to land after
// each piece it takes, so one sequence gives a row for every landing square from which it goes
// on and for every final landing square.  White and black are one algorithm; the side gives the
// test table, the probe and the way a mark is lifted.
//
// Sequences are followed to the twentieth capture, one level for each piece the other side can
// have, so the depth cuts none short (a text too long for a row may, below).  They are staged
// first (at most 18 counted, row 18 scratch) and written out at the end, each followed by its
// rows for the further empty squares beyond the last piece taken.
//
// No text grows past 155 characters, whatever the position: a step is appended to a path or
// row only when the text with it still fits.  A capture step that would not fit is not
// followed (its mark is lifted at once and the next direction is tried); a "D" step that would
// not fit ends that landing run (the further landing squares are not tried); at the end a
// further landing row that would not fit is not written.
#include <cstring>

#include "board/piece_tests.h"
#include "board/record_row.h"
#include "engine/engine_instance.h"

namespace korvan {
namespace {

struct WhiteKings {
  using Tests = WhiteSide;  // evdp1db1 .. evdp1db4
  static int probe(EngineInstance& e, int d, const char* sq) { return e.evadp1bd(d, sq); }
  static void lift(EngineInstance& e, char code) { e.remet_n(code); }
};

struct BlackKings {
  using Tests = BlackSide;  // evdp1dn1 .. evdp1dn4
  static int probe(EngineInstance& e, int d, const char* sq) { return e.evadp1nd(d, sq); }
  static void lift(EngineInstance& e, char code) { e.remet_b(code); }
};

// The side's test of direction d, called directly so that it is compiled into the search.
template <class Side>
int test(EngineInstance& e, int d, const char* sq) {
  return in_direction(d,
                      [&](auto dir) { return king_test<typename Side::Tests, dir.value>(e, sq); });
}

constexpr bool fits(int len) {
  return len <= kRowChars;
}

// The direction of the step at text: from the signs of its to square minus its from square.
inline int step_dir(const char* step) {
  return dir_of(step[3] - step[1], step[4] - step[2]);
}

template <class Side>
class KingSearch {
 public:
  KingSearch(EngineInstance& e, MoveRow* list) : e_(e), list_(list) {}

  int run(const char* entry);

 private:
  char* record_row(int k);
  void follow(int k, int dk, const char* prev, int prev_len, int* memo, int prev_dir);
  void landing_loop(int k, int dk, char* path, int len);
  int write_captures();
  int write_slides();

  EngineInstance& e_;
  MoveRow* list_;
  MoveRow staging_[kPieceRows];
  int n_ = 0;
  bool slide_ = false;
  int king_sq_ = 0;
  int kept_ = 0;
};

// The record rule of the man generators, into the staging rows.
template <class Side>
char* KingSearch<Side>::record_row(int k) {
  const int row = record_slot(n_, e_.nbre_prise, k);
  return row < 0 ? nullptr : staging_[row];
}

// Follows the capture that the test of dk has just found at level k (its step in str), from
// the path of level k - 1 (empty at level 1).  memo is the straight-on memo of level k, owned
// by the landing loop of level k - 1, whose capture went in prev_dir.
template <class Side>
void KingSearch<Side>::follow(int k, int dk, const char* prev, int prev_len, int* memo,
                              int prev_dir) {
  const char code = e_.str[0];
  const int len = prev_len + kStepLen;
  if (!fits(len)) return Side::lift(e_, code);
  if (k >= 2 && dk == prev_dir) *memo = prev_dir;
  if (k == kMaxCaptures) {  // every enemy piece is taken: assembled in its staging row
    if (char* row = record_row(k)) {
      std::memcpy(row, prev, prev_len);
      std::memcpy(row + prev_len, e_.str, kStepLen + 1);
    }
    return Side::lift(e_, code);
  }
  char path[kRowSize];
  std::memcpy(path, prev, prev_len);
  std::memcpy(path + prev_len, e_.str, kStepLen + 1);
  if (k == 1 && e_.nbre_prise == 0) {  // the king leaves its square: a sequence may cross it
    kept_ = e_.tab_pion[king_sq_];
    e_.tab_pion[king_sq_] = kEmpty;
  }
  if (char* row = record_row(k)) std::memcpy(row, path, len + 1);
  landing_loop(k, dk, path, len);
  Side::lift(e_, code);
}

// From each landing square of capture k, nearest first, the next capture in every direction
// but back over the piece just taken and, once a capture straight on is found, straight on:
// from the further landing squares it would take the same piece by a longer path.
template <class Side>
void KingSearch<Side>::landing_loop(int k, int dk, char* path, int len) {
  int memo = 0;
  const int back = reverse_dir(dk);
  for (;;) {
    const char* land = path + len - 2;
    for (int w = 1; w <= 4; ++w) {
      if (w == memo || w == back) continue;
      if (test<Side>(e_, w, land) == kTestCapture) follow(k + 1, w, path, len, &memo, dk);
    }
    if (!fits(len + kStepLen) || !Side::probe(e_, dk, land)) return;
    std::memcpy(path + len, e_.str, kStepLen + 1);
    len += kStepLen;
  }
}

// Each staged sequence, then one row more for every further empty square beyond its last piece.
// Writing stops as soon as a row has gone into row 18.
template <class Side>
int KingSearch<Side>::write_captures() {
  int r = 0;
  for (int s = 0; s < n_; ++s) {
    int len = static_cast<int>(std::strlen(staging_[s]));
    std::memcpy(list_[r], staging_[s], len + 1);
    if (r == kCountedRows) return kCountedRows;
    ++r;
    const int d = step_dir(list_[r - 1] + len - kStepLen);
    while (fits(len + kStepLen) && Side::probe(e_, d, list_[r - 1] + len - 2)) {
      std::memcpy(list_[r], list_[r - 1], len);
      std::memcpy(list_[r] + len, e_.str, kStepLen + 1);
      len += kStepLen;
      if (r == kCountedRows) return kCountedRows;
      ++r;
    }
  }
  return r;
}

// Each staged slide of m steps gives m rows, the farthest destination first.  Two diagonals
// through one square hold at most 17 other squares, so no limit is needed.
template <class Side>
int KingSearch<Side>::write_slides() {
  int r = 0;
  for (int s = 0; s < n_; ++s) {
    for (int len = static_cast<int>(std::strlen(staging_[s])); len > 0; len -= kStepLen) {
      std::memcpy(list_[r], staging_[s], len);
      list_[r++][len] = '\0';
    }
  }
  return r;
}

template <class Side>
int KingSearch<Side>::run(const char* entry) {
  e_.eva = kEvaNoMove;
  e_.nbre_prise = 0;
  king_sq_ = sq_index(entry);
  for (int d = 1; d <= 4; ++d) {
    const int r = test<Side>(e_, d, entry);
    if (r == kTestMove && e_.nbre_prise == 0) {
      std::memcpy(staging_[n_++], e_.str, std::strlen(e_.str) + 1);
      slide_ = true;
    } else if (r == kTestCapture) {
      follow(1, d, "", 0, nullptr, 0);
    }
  }
  if (e_.nbre_prise > 0) {
    const int count = write_captures();
    e_.tab_pion[king_sq_] = kept_;
    e_.eva = kEvaCapture;
    return count;
  }
  if (!slide_) return 0;
  e_.eva = kEvaPlain;
  return write_slides();
}

}  // namespace

int EngineInstance::evadepdb(const char* entry, MoveRow* list) {
  return KingSearch<WhiteKings>(*this, list).run(entry);
}

int EngineInstance::evadepdn(const char* entry, MoveRow* list) {
  return KingSearch<BlackKings>(*this, list).run(entry);
}

}  // namespace korvan
