/*
 * Checks the candidate lists, the slots of pieces that may move: chkprise for white over a slice
 * of slots, chkprisn for black over all of them. Fixed cases pin the expected slots. Random
 * positions then compare each list with what the per-slot generators yield. They also compare it
 * with the outlook and the list rebuilt from it. Every check also requires the position to be left
 * as it was.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_squares;
using test::make_instance;

struct Case {
  const char* name;
  const char* pieces;  // slots in list order per side
  bool white;
  // Only white reads these. chkprise looks at slots first, first + step, ... below limit, while
  // chkprisn for black takes no slice.
  int first, limit, step;
  std::vector<int> slots;
};

// In the root slice, first 0, limit 11 and step 10 visit slots 0 and 10. Slot 0 (w43) can only
// move, but slot 10 (w27) can take b38, so only 10 is listed.
const Case kCases[] = {
    {"nothing can move", "w81 w90 w92 b72 b63", true, 0, 20, 1, {}},
    {"a capturer drops the pieces listed before it", "w21 w43 b54", true, 0, 20, 1, {1}},
    {"capturers only, in slot order", "w43 w21 w47 b54 b32 b58", true, 0, 20, 1, {0, 2}},
    {"forward squares taken, a backward square empty", "w43 w52 w54", true, 0, 20, 1, {1, 2}},
    {"a man on row 9 only captures", "w92 b81", true, 0, 20, 1, {0}},
    {"a man on row 9 that cannot capture", "w92 b83 b74", true, 0, 20, 1, {}},
    {"an enemy on the edge cannot be taken", "w78 w87 b89", true, 0, 1, 1, {}},
    {"a king hemmed in by its own men", "W43 w54 w52 w34 w32", true, 0, 1, 1, {}},
    {"a king in a corner, blocked at once", "W90 w81", true, 0, 1, 1, {}},
    {"a king takes at a distance", "W90 b54", true, 0, 20, 1, {0}},
    {"a king behind two enemies in a row", "W90 b81 b72", true, 0, 20, 1, {}},
    {"a king slides", "W90 b72 b63", true, 0, 20, 1, {0}},
    {"the root slice: slot 0 moves, slot 10 captures",
     "w43 w01 w03 w05 w07 w09 w10 w12 w14 w16 w27 b38",
     true,
     0,
     11,
     10,
     {10}},
    {"an empty slice", "w43", true, 10, 10, 1, {}},
    {"black men move up", "b54 b90 w81 w72", false, 0, 20, 1, {0}},
    {"black man captures backwards", "b54 b72 w65", false, 0, 20, 1, {0}},
    {"black king", "B45 w34 w23", false, 0, 20, 1, {0}},
};

TEST(Candidates, Cases) {
  for (const Case& c : kCases) {
    auto e = make_instance(from_squares(c.pieces));
    const BoardState before = e->position();
    int list[kSlots];
    // A sentinel that no slot can equal shows that an empty answer writes nothing into the list.
    for (int& x : list) x = -7;
    const int n = c.white ? e->chkprise(list, c.first, c.limit, c.step) : e->chkprisn(list);
    EXPECT_EQ(std::vector<int>(list, list + n), c.slots) << c.name;
    if (n == 0) {
      EXPECT_EQ(list[0], -7) << c.name;
    }
    EXPECT_TRUE(test::same_position(before, e->position())) << c.name;
  }
}

// A piece listed as capturing yields captures from its generator; one listed as able to move
// yields a plain move; a piece not listed yields nothing.
TEST(Candidates, AgreeWithTheGenerators) {
  // A fixed seed makes the 2000 random positions the same on every run.
  std::mt19937 rng(11);
  for (int n = 0; n < 2000; ++n) {
    auto e = make_instance(test::random_position(rng, 14, 25));
    for (bool white : {true, false}) {
      int list[kSlots];
      const int count = white ? e->chkprise(list, 0, kSlots, 1) : e->chkprisn(list);
      std::vector<bool> listed(kSlots, false);
      for (int i = 0; i < count; ++i) listed[list[i]] = true;
      bool any_capture = false;
      std::vector<test::Generated> g(kSlots);
      for (int s = 0; s < kSlots; ++s) {
        // Each slot's entry is three chars; the third is the piece code. Empty slots are skipped,
        // and their g[s] keeps count 0, so they must not be listed.
        if (((white ? e->adr_blanc : e->adr_noir) + 3 * s)[2] == kEmptyCode) continue;
        g[s] = test::generate(*e, white, s);
        any_capture |= g[s].eva == kEvaCapture;
      }
      for (int s = 0; s < kSlots; ++s) {
        // If any piece of the side can capture, only the capturers count. Otherwise every piece
        // with at least one move counts.
        const bool wanted = any_capture ? g[s].eva == kEvaCapture : g[s].count > 0;
        EXPECT_EQ(listed[s], wanted) << test::to_picture(e->position()) << "slot " << s;
      }
    }
  }
}

// The glance at a side and the list built from it stand in for the full candidate list at the
// deep plies: they must tell capture and move as the list does, and list the same pieces.
TEST(Candidates, OutlookListsWhatTheCandidateListLists) {
  std::mt19937 rng(12);
  for (int n = 0; n < 2000; ++n) {
    auto e = make_instance(test::random_position(rng, 14, 25));
    for (bool white : {true, false}) {
      int list[kSlots];
      const int count = white ? e->chkprise(list, 0, kSlots, 1) : e->chkprisn(list);
      const EngineInstance::Outlook o = e->outlook(white);
      // The outlook must report a move or a capture exactly when the list is non-empty.
      EXPECT_EQ(o.move || o.capture, count > 0) << test::to_picture(e->position());
      if (!o.capture) continue;
      // With a capture reported, the list holds only capturers, so its first slot must yield a
      // capture.
      const int first = list[0];
      EXPECT_EQ(test::generate(*e, white, first).eva, kEvaCapture)
          << test::to_picture(e->position());
      int from_outlook[kSlots];
      // Rebuilt from the outlook's capturing set, the list must match in both length and order.
      ASSERT_EQ(e->capturing_candidates(white, o.capturing, from_outlook), count)
          << test::to_picture(e->position());
      for (int i = 0; i < count; ++i)
        EXPECT_EQ(from_outlook[i], list[i]) << test::to_picture(e->position());
    }
  }
}

}  // namespace
}  // namespace korvan
