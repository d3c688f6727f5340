// The per-direction tests of one piece, written once for both colours.  Each looks at a piece
// standing on sq in direction D and reports nothing (0), a plain step or slide (1), or the
// capture of the first enemy piece met (9), writing what it found as step text into the state's
// str.  A capture overwrites the taken piece's square with the capturing side's mark, so that
// the search that called the test can neither take that piece twice nor pass over it.  The
// tested square itself is never read: the searches lift the moving piece while they search it.
#pragma once

#include <type_traits>

#include "board/board_state.h"
#include "board/neighbours.h"

namespace korvan {

// What tells the colours apart.  Black men move up (directions 3 and 4), take codes of 67 or
// less and mark with 69; white men move down (1 and 2), take codes above 68 and mark with 67.
// Everything else (its own pieces, either mark) blocks.
struct BlackSide {
  static constexpr bool forward(int d) { return d >= 3; }
  static constexpr bool enemy(int code) { return code <= kWhiteMark; }
  static constexpr int kMark = kBlackMark;
};
struct WhiteSide {
  static constexpr bool forward(int d) { return d <= 2; }
  static constexpr bool enemy(int code) { return code > kEmpty; }
  static constexpr int kMark = kWhiteMark;
};

// A man: a step forward onto an empty square, or a jump over an adjacent enemy onto the empty
// square behind it, in any direction.  On 0 the step text is left as it was.  Always inline: the
// generators make it at every step of every man, and the compiler kept it out of line.
// The square is a tab_pion index, which a generator following a sequence already holds.  The
// state is the game's BoardState or an engine instance, which keeps its BoardState to itself.
template <class Side, int D, class State>
[[gnu::always_inline]] inline int man_test(State& s, int from) {
  const int next = kGeometry.next[from][D];
  if (next < 0) return 0;
  const int n = s.tab_pion[next];
  if (Side::forward(D) && n == kEmpty) {
    s.write_step(0, kEmptyCode, from, next);
    return 1;
  }
  if (!Side::enemy(n)) return 0;
  const int land = kGeometry.beyond[from][D];
  if (land < 0 || s.tab_pion[land] != kEmpty) return 0;
  s.write_step(0, static_cast<char>(n), from, land);
  s.tab_pion[next] = Side::kMark;
  return 9;
}

template <class Side, int D, class State>
[[gnu::always_inline]] inline int man_test(State& s, const char* sq) {
  return man_test<Side, D>(s, sq_index(sq));
}

// A flying king: the slide over the empty squares up to the first piece or the edge, one
// one-square step each, or, when that piece is an enemy with an empty square right behind it,
// the capture alone (from sq to that square; the slide is dropped).  The step text is always
// written, empty on 0.  Further landing squares are the caller's business (the probe).
template <class Side, int D, class State>
int king_test(State& s, const char* sq) {
  const int from = sq_index(sq);
  int cur = from, k = 0;
  for (int next = kGeometry.next[cur][D]; next >= 0 && s.tab_pion[next] == kEmpty;
       next = kGeometry.next[cur][D]) {
    s.write_step(kStepLen * k, kEmptyCode, cur, next);
    ++k;
    cur = next;
  }
  const int piece = kGeometry.next[cur][D];
  if (piece >= 0) {
    const int x = s.tab_pion[piece];
    const int land = kGeometry.beyond[cur][D];
    if (Side::enemy(x) && land >= 0 && s.tab_pion[land] == kEmpty) {
      s.write_step(0, static_cast<char>(x), from, land);
      s.tab_pion[piece] = Side::kMark;
      return 9;
    }
  }
  s.str[kStepLen * k] = '\0';
  return k >= 1 ? 1 : 0;
}

// Calls test(dir) with the direction d (1 to 4) as a compile-time constant, so that the test of
// each direction compiles to straight code in the generators.
template <class Test>
int in_direction(int d, Test&& test) {
  switch (d) {
    case 1:
      return test(std::integral_constant<int, 1>{});
    case 2:
      return test(std::integral_constant<int, 2>{});
    case 3:
      return test(std::integral_constant<int, 3>{});
    default:
      return test(std::integral_constant<int, 4>{});
  }
}

}  // namespace korvan
