// What one black man may play now: its forward steps, or, once it can capture, the first jump
// of every sequence that takes the most pieces.  The human enters a capture one jump at a time,
// so only first jumps are listed; each later jump is checked by a new search from the man's new
// square.
#include <cstring>

#include "board/game.h"
#include "board/record_row.h"

namespace korvan {
namespace {

// One step of five characters per jump: the jumps of every level but the last, which is never
// stored, take 95 characters, well within the step text's size.
constexpr int kManPathSize = kStepSize;
static_assert(kStepLen * (kMaxCaptures - 1) < kManPathSize, "a man's path holds its jumps");

class ManSearch {
 public:
  explicit ManSearch(Game& g) : g_(g), b_(g.board) {}
  int run(const char* square, int dir);

 private:
  // The table entry is read into a local first: GCC 12's bounds sanitizer misreads an
  // indexed member-pointer call and reports a false out-of-bounds index.
  int test(int d, const char* sq) {
    const SquareTest t = kBlackManTests[d];
    return (b_.*t)(sq);
  }
  void follow(int level, const char* prev_path, const char* first);

  Game& g_;
  BoardState& b_;
  int count_ = 0;
};

int ManSearch::run(const char* square, int dir) {
  g_.eva = kEvaPlain;
  g_.nbre_prise = 0;
  count_ = 0;
  // The man is lifted so that a sequence may pass over or end on its own square.
  const int at = sq_index(square);
  const int kept = b_.tab_pion[at];
  b_.tab_pion[at] = kEmpty;
  for (int d = dir == 0 ? 1 : dir; d <= (dir == 0 ? 4 : dir); ++d) {
    const int r = test(d, square);
    if (r == kTestMove && g_.nbre_prise == 0)
      copy_row(g_.depl[count_++], b_.str);
    else if (r == kTestCapture)
      follow(1, nullptr, nullptr);
  }
  if (g_.nbre_prise > 0) g_.eva = kTestCapture;
  b_.tab_pion[at] = kept;
  return count_;
}

// Follows the jump just found (in str) as capture `level`.  prev_path holds the jumps of the
// levels above, first the first jump alone (the text that a row records).
void ManSearch::follow(int level, const char* prev_path, const char* first) {
  const char taken = b_.str[0];
  if (level == kMaxCaptures) {  // every white piece is taken: nothing further to look for
    record_row(g_.depl, count_, g_.nbre_prise, level, first);
    b_.remet_b(taken);
    return;
  }
  char path[kManPathSize];
  const int len = kStepLen * (level - 1);
  if (level > 1) std::memcpy(path, prev_path, len);
  std::memcpy(path + len, b_.str, kStepLen);
  path[len + kStepLen] = '\0';
  if (level == 1) first = path;
  record_row(g_.depl, count_, g_.nbre_prise, level, first);
  const char* landing = path + len + 3;
  for (int w = 1; w <= 4; ++w)
    if (test(w, landing) == kTestCapture) follow(level + 1, path, first);
  b_.remet_b(taken);
}

}  // namespace

int Game::chkdepn(const char* square, int dir) {
  return ManSearch(*this).run(square, dir);
}

}  // namespace korvan
