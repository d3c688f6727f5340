// What one black king may play now: its slides, one row per square it can reach, or, once it
// can capture, the first legs (a capture and the slide to the square where the king stops) of
// the sequences that take the most pieces.  The human enters a capture one leg at a time.
#include <cstring>

#include "board/game.h"
#include "board/record_row.h"

namespace korvan {
namespace {

// The text of a sequence so far: its capture steps, each followed by the one-square steps of
// the slide to its current landing square.  Only the first level's path is ever recorded, and
// it holds at most one capture and eight slide steps.  A deeper path could need more than a
// row's 155 characters: a step that would not fit is not appended, and from then on neither
// that path nor any path built on it grows (`full`), so the buffer keeps a whole-step prefix of
// the sequence.  The landing square is kept apart, so the search itself goes on unchanged.
struct Path {
  char text[kRowSize];
  int len = 0;
  bool full = false;

  void append(const char* step) {
    if (full || len + kStepLen > kRowChars) {
      full = true;
      return;
    }
    std::memcpy(text + len, step, kStepLen);
    len += kStepLen;
    text[len] = '\0';
  }
};

// Direction of a move text's last step, read from its from and to squares.
int last_step_dir(const char* row, int len) {
  const char* s = row + len - kStepLen;
  return dir_of(s[3] - s[1], s[4] - s[2]);
}

class KingSearch {
 public:
  explicit KingSearch(Game& g) : g_(g), b_(g.board) {}
  int run(const char* square, int dir);

 private:
  // The table entry is read into a local first: GCC 12's bounds sanitizer misreads an
  // indexed member-pointer call and reports a false out-of-bounds index.
  int test(int d, const char* sq) {
    const SquareTest t = kBlackKingTests[d];
    return (b_.*t)(sq);
  }
  void follow(int level, int d, const Path* prev, int prev_dir, int* straight_on);
  void landing_loop(int level, int d, Path& path, char* landing);
  int write_rows();
  int write_single_captures();
  int write_slides();

  Game& g_;
  BoardState& b_;
  MoveRow staged_[kPieceRows];
  int staged_count_ = 0;
  bool slid_ = false;
  const char* first_leg_ = nullptr;  // the first level's path: what a row records
};

int KingSearch::run(const char* square, int dir) {
  g_.eva = kEvaNoMove;
  g_.nbre_prise = 0;
  // The king is lifted so that a sequence may slide over or end on its own square.
  const int at = sq_index(square);
  const int kept = b_.tab_pion[at];
  b_.tab_pion[at] = kEmpty;
  for (int d = dir == 0 ? 1 : dir; d <= (dir == 0 ? 4 : dir); ++d) {
    const int r = test(d, square);
    if (r == kTestMove && g_.nbre_prise == 0) {
      copy_row(staged_[staged_count_++], b_.str);
      slid_ = true;
    } else if (r == kTestCapture) {
      follow(1, d, nullptr, 0, nullptr);
    }
  }
  const int count = write_rows();
  b_.tab_pion[at] = kept;
  return count;
}

// Follows the capture just found (in str) by the test of direction d as capture `level`.
// straight_on is the memo of the level above: set when this capture goes on in its direction,
// so that the further landing squares of that capture do not find it again.
void KingSearch::follow(int level, int d, const Path* prev, int prev_dir, int* straight_on) {
  char capture[kStepLen + 1];
  std::memcpy(capture, b_.str, sizeof capture);
  if (level > 1 && d == prev_dir) *straight_on = d;
  if (level == kMaxCaptures) {  // every white piece is taken: nothing further to look for
    record_row(staged_, staged_count_, g_.nbre_prise, level, first_leg_);
    b_.remet_b(capture[0]);
    return;
  }
  Path path;
  if (prev != nullptr) path = *prev;
  path.append(capture);
  if (level == 1) first_leg_ = path.text;
  record_row(staged_, staged_count_, g_.nbre_prise, level, first_leg_);
  char landing[3] = {capture[3], capture[4], '\0'};
  landing_loop(level, d, path, landing);
  b_.remet_b(capture[0]);
}

// From each landing square of the capture, nearest first, looks for the next capture in every
// direction but the way back (the piece just taken) and, once found, straight on.
void KingSearch::landing_loop(int level, int d, Path& path, char* landing) {
  int straight_on = 0;
  for (;;) {
    for (int w = 1; w <= 4; ++w) {
      if (w == straight_on || w == reverse_dir(d)) continue;
      if (test(w, landing) == kTestCapture) follow(level + 1, w, &path, d, &straight_on);
    }
    if (b_.evadp1nd(d, landing) != kTestMove) return;
    path.append(b_.str);
    landing[0] = b_.str[3];
    landing[1] = b_.str[4];
  }
}

int KingSearch::write_rows() {
  if (g_.nbre_prise >= 2) {
    for (int r = 0; r < staged_count_; ++r) copy_row(g_.depl[r], staged_[r]);
    g_.eva = kTestCapture;
    return staged_count_;
  }
  if (g_.nbre_prise == 1) {
    g_.eva = kTestCapture;
    return write_single_captures();
  }
  if (slid_) {
    g_.eva = kEvaPlain;
    return write_slides();
  }
  return 0;
}

// A single capture may stop on any empty square beyond its piece: each staged capture gives
// one row per landing square, nearest first.
int KingSearch::write_single_captures() {
  int n = 0;
  for (int s = 0; s < staged_count_; ++s) {
    copy_row(g_.depl[n], staged_[s]);
    for (;;) {
      if (n == kCountedRows) return kCountedRows;
      const int len = static_cast<int>(std::strlen(g_.depl[n]));
      if (len + kStepLen > kRowChars) break;
      if (b_.evadp1nd(last_step_dir(g_.depl[n], len), g_.depl[n] + len - 2) != kTestMove) break;
      std::memcpy(g_.depl[n + 1], g_.depl[n], len);
      std::memcpy(g_.depl[n + 1] + len, b_.str, kStepLen);
      g_.depl[n + 1][len + kStepLen] = '\0';
      ++n;
    }
    ++n;
  }
  return n;
}

// A slide of k squares gives k rows, the farthest destination first.
int KingSearch::write_slides() {
  int n = 0;
  for (int s = 0; s < staged_count_; ++s) {
    for (int len = static_cast<int>(std::strlen(staged_[s])); len > 0; len -= kStepLen) {
      if (n == kCountedRows) return n;
      std::memcpy(g_.depl[n], staged_[s], len);
      g_.depl[n][len] = '\0';
      ++n;
    }
  }
  return n;
}

}  // namespace

int Game::chkdepdn(const char* square, int dir) {
  return KingSearch(*this).run(square, dir);
}

}  // namespace korvan
