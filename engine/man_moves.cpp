// Move generators of the men: the plain steps of a man that cannot capture, or every capture
// sequence taking the greatest number of pieces, each written whole as one row.  White and
// black are one algorithm; the side gives the test table and the way a mark is lifted.
//
// The search is depth first over up to 20 capture levels, one for each piece the other side
// can have, so no sequence is cut short.  Each piece taken keeps the capturing side's mark on
// its square while the search is at or below the step that took it, so it can be neither taken
// twice nor jumped over: no direction needs excluding.
#include <cstring>

#include "board/piece_tests.h"
#include "board/record_row.h"
#include "engine/engine_instance.h"

namespace korvan {
namespace {

constexpr int kManPath = 120;  // the text of any level but the last: 19 steps, 95 characters
static_assert(kStepLen * (kMaxCaptures - 1) < kManPath, "a man's path holds its steps");

struct WhiteMen {
  using Tests = WhiteSide;  // evdp1bg1 .. evdp1bg4
  static void lift(EngineInstance& e, char code) { e.remet_n(code); }
};

struct BlackMen {
  using Tests = BlackSide;  // evdp1ng1 .. evdp1ng4
  static void lift(EngineInstance& e, char code) { e.remet_b(code); }
};

// The side's test of direction d, called directly so that it is compiled into the search.
template <class Side>
int test(EngineInstance& e, int d, int sq) {
  return in_direction(d,
                      [&](auto dir) { return man_test<typename Side::Tests, dir.value>(e, sq); });
}

template <class Side>
class ManSearch {
 public:
  ManSearch(EngineInstance& e, MoveRow* list) : e_(e), list_(list) {}

  int run(const char* entry);

 private:
  char* record_row(int k);
  template <int D>
  void first_step(int sq, int& kept);
  void follow(int k, const char* path, int len, int land);
  template <int D>
  void next_capture(int k, const char* path, int len, int land);
  void last_level(const char* path, int len, int land);

  EngineInstance& e_;
  MoveRow* list_;
  int n_ = 0;
};

// The record rule: the row that a sequence of k captures goes into, or nullptr when a longer
// one is known.  18 rows are counted; further sequences of the same length go to row 18.
template <class Side>
char* ManSearch<Side>::record_row(int k) {
  const int row = record_slot(n_, e_.nbre_prise, k);
  return row < 0 ? nullptr : list_[row];
}

// Searches on from land, the landing square of path, the text of a sequence of k captures
// (k below the last level).
template <class Side>
void ManSearch<Side>::follow(int k, const char* path, int len, int land) {
  if (k == kMaxCaptures - 1) return last_level(path, len, land);
  next_capture<1>(k, path, len, land);
  next_capture<2>(k, path, len, land);
  next_capture<3>(k, path, len, land);
  next_capture<4>(k, path, len, land);
}

// The capture k + 1 in direction D, if there is one, and every sequence that goes on from it.
template <class Side>
template <int D>
void ManSearch<Side>::next_capture(int k, const char* path, int len, int land) {
  if (man_test<typename Side::Tests, D>(e_, land) != kTestCapture) return;  // no plain step now
  char next[kManPath];
  std::memcpy(next, path, len);
  std::memcpy(next + len, e_.str, kStepLen + 1);
  if (char* row = record_row(k + 1)) std::memcpy(row, next, len + kStepLen + 1);
  follow(k + 1, next, len + kStepLen, kGeometry.beyond[land][D]);
  Side::lift(e_, next[len]);
}

// The capture of the last level is assembled straight in its row and searched no further:
// every piece of the other side is then taken.  A man never gets this far (the squares it can
// jump over number 16), but the levels are one rule for men and kings.
template <class Side>
void ManSearch<Side>::last_level(const char* path, int len, int land) {
  for (int d = 1; d <= 4; ++d) {
    if (test<Side>(e_, d, land) != kTestCapture) continue;
    if (char* row = record_row(kMaxCaptures)) {
      std::memcpy(row, path, len);
      std::memcpy(row + len, e_.str, kStepLen + 1);
    }
    Side::lift(e_, e_.str[0]);
  }
}

// The first step of direction D from the man's own square.  The direction is a template
// parameter so that the four first steps, made for every man generated, compile to straight code.
template <class Side>
template <int D>
void ManSearch<Side>::first_step(int sq, int& kept) {
  const int r = man_test<typename Side::Tests, D>(e_, sq);
  if (r == kTestMove && e_.nbre_prise == 0) {
    std::memcpy(list_[n_++], e_.str, kStepLen + 1);
  } else if (r == kTestCapture) {
    char path[kManPath];
    std::memcpy(path, e_.str, kStepLen + 1);
    if (e_.nbre_prise == 0) {  // the man leaves its square: a sequence may cross or end there
      kept = e_.tab_pion[sq];
      e_.tab_pion[sq] = kEmpty;
    }
    if (char* row = record_row(1)) std::memcpy(row, path, kStepLen + 1);
    follow(1, path, kStepLen, kGeometry.beyond[sq][D]);
    Side::lift(e_, path[0]);
  }
}

template <class Side>
int ManSearch<Side>::run(const char* entry) {
  e_.eva = kEvaPlain;
  e_.nbre_prise = 0;
  const int sq = sq_index(entry);
  int kept = 0;
  first_step<1>(sq, kept);
  first_step<2>(sq, kept);
  first_step<3>(sq, kept);
  first_step<4>(sq, kept);
  if (e_.nbre_prise > 0) {
    e_.tab_pion[sq] = kept;
    e_.eva = kEvaCapture;
  }
  return n_;
}

}  // namespace

int EngineInstance::evadep_b(const char* entry, MoveRow* list) {
  return ManSearch<WhiteMen>(*this, list).run(entry);
}

int EngineInstance::evadep_n(const char* entry, MoveRow* list) {
  return ManSearch<BlackMen>(*this, list).run(entry);
}

}  // namespace korvan
