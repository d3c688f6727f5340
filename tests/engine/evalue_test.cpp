// The look-ahead's own rules, each shown by a small position in which the rule decides the
// result, and the properties every search must keep (slices, the position afterwards).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_instance.h"
#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::instance;
using test::recorded;

// Moves the white piece of slot `from` to slot `to` (its code follows the slot), so that a
// position can put a piece into the second root slot of an instance.
void move_white_slot(BoardState& s, int from, int to) {
  char* src = s.adr_blanc + 3 * from;
  char* dst = s.adr_blanc + 3 * to;
  const bool king = is_white_king(src[2]);
  dst[0] = src[0];
  dst[1] = src[1];
  dst[2] = static_cast<char>((king ? kWhiteKingBase : kWhiteManBase) + to);
  s.tab_pion[sq_index(dst)] = dst[2];
  src[0] = src[1] = ' ';
  src[2] = kEmptyCode;
}

struct RootCase {
  const char* rule;
  const char* pieces;
  int second_slot;  // white slot moved to slot 10 (instance 1's second root slot), or -1
  int rc;
  int max_prise;
  std::vector<std::string> rows;  // recorded moves, in order (empty: none, nbre_dep -1)
};

// Instance 1, level 1.  Each value is worked out by hand in the comment.
const RootCase kRootCases[] = {
    // White takes black's last piece: black cannot move, 1000, reported as 300 (the shortcut
    // alone would give 9).
    {"black without a move after the root move is worth 1000", "w43 b54", -1, 300, 1, {"E4365"}},
    // The only capture of the slice: worth its gain 9.  Searched, black would retake and leave
    // white without a piece (9 - 209 = -200, not recorded once a capture is known).
    {"single forced capture is taken for its gain", "w43 b54 b76 b87", -1, 9, 1, {"E4365"}},
    // The plain move 30-41 lets black take for nothing: -(9 + 200) - 22, less 1 for the piece
    // black takes in reply.
    {"plain move that lets black take for nothing costs 22", "w30 b52", -1, -232, 0, {"D3041"}},
    // Man and king both take black's last piece (1000, reply 0 0): the man crowns, gain 30 over
    // 9, and only it is recorded, whether it comes first or second.
    {"greater gain wins among equal values (first)", "w74 W67 b85", 1, 300, 1, {"E7496"}},
    {"greater gain wins among equal values (second)", "W67 w74 b85", 1, 300, 1, {"E7496"}},
    {"equal value and triple records both in order", "w63 w65 b74", 1, 300, 1, {"E6385", "E6583"}},
    // 63-74 and 63-72 are both worth 12 with gain 0 and reply score 9; black has one capture
    // after 63-74 (61x43) and two after 63-72 (61x43, 61x83): the second is not recorded.  In
    // the mirror case the second move has the smaller reply count and replaces the record.
    {"greater reply count is not recorded", "w63 w52 b61", -1, 11, 0, {"D6374"}},
    {"smaller reply count replaces the record", "w61 w74 b63", -1, 11, 0, {"D6170"}},
    // Slot 0 takes one piece, slot 10 two; after the double capture black takes both white
    // men and white has nothing: 18 - 218 = -200, no better than the floor after a capture, so
    // nothing is recorded although max_prise is 2.
    {"-200 floor after a greater capture", "w45 w21 b32 b54 b76 b87", 1, -300, 2, {}},
};

TEST(EvalueRoot, RulesDecideTheResult) {
  for (const RootCase& c : kRootCases) {
    BoardState s = test::from_squares(c.pieces);
    if (c.second_slot >= 0) move_white_slot(s, c.second_slot, 10);
    auto e = instance(s, 1, 1);
    e->evalue();
    EXPECT_EQ(e->rc, c.rc) << c.rule;
    EXPECT_EQ(e->max_prise, c.max_prise) << c.rule;
    EXPECT_EQ(e->nbre_dep, c.rows.empty() ? -1 : static_cast<int>(c.rows.size())) << c.rule;
    EXPECT_EQ(recorded(*e), c.rows) << c.rule;
    EXPECT_TRUE(test::same_position(e->position(), s)) << c.rule;
  }
}

// Black has two equal captures in reply to 58-67.  After 56x78 white retakes twice (ply 3 is
// worth more than 0); after 76x58 white is blocked (-200).  The 22 is charged only when the
// blocked line is the last black capture explored, so the order of black's slots decides.
TEST(EvalueRoot, PenaltyLooksAtTheLastBlackCaptureExplored) {
  auto last_blocked = instance(test::from_squares("w58 w89 b56 b76 b98 b69"), 1, 1);
  auto last_retaken = instance(test::from_squares("w58 w89 b76 b56 b98 b69"), 1, 1);
  last_blocked->evalue();
  last_retaken->evalue();
  EXPECT_EQ(last_blocked->rc, -232);
  EXPECT_EQ(last_retaken->rc, -210);
}

TEST(EvalueRoot, SliceWithoutMovablePieceReportsNoMove) {
  // Instance 2's slots 1 and 11 are empty; instance 1's piece cannot move.
  BoardState s = test::from_squares("w90 b81 b72");
  for (int number : {1, 2}) {
    auto e = instance(s, number, 1);
    std::strcpy(e->liste_dep[0], "untouched");
    e->evalue();
    EXPECT_EQ(e->rc, -300);
    EXPECT_EQ(e->nbre_dep, -1);
    EXPECT_EQ(e->max_prise, 0);
    EXPECT_STREQ(e->liste_dep[0], "untouched");
  }
}

struct LevelCase {
  const char* rule;
  const char* pieces;
  int level;
  int eva6;
  int eva5;
  int value;
};

// evalue2 from white to move at ply 7.  "w30 b52": 30-41 is forced and black takes it at ply 8
// if ply 8 is searched (-9); at level 3 that capture lets ply 9 in, where white has nothing
// (-209, floored to -200).  "w41 b70": black's forced 70-61 is taken at ply 9 if ply 9 is
// searched, leaving black nothing (ply 8 floored at -200, ply 7 worth 200).
const LevelCase kLevelCases[] = {
    {"level 1 stops at ply 6", "w30 b52", 1, 9, 9, 0},
    {"ply 8 needs a capture at 5, 6 or 7", "w30 b52", 2, 0, 0, 0},
    {"a capture at ply 5 alone searches ply 8", "w30 b52", 2, 0, 9, -9},
    {"a capture at ply 6 searches ply 8", "w30 b52", 2, 9, 0, -9},
    {"capture at ply 8 searches ply 9, floor -200", "w30 b52", 3, 0, 9, -200},
    {"ply 9 needs a capture at 6, 7 or 8", "w41 b70", 3, 0, 9, 0},
    {"a capture at ply 6 searches ply 9", "w41 b70", 3, 9, 9, 200},
    {"ply 9 is never searched at level 2", "w41 b70", 2, 9, 9, 0},
    {"white without a piece at ply 7", "b70", 2, 0, 0, -200},
    // 65x76 is worth 9 - 9 (74 must take 63 back), but 63x74x76 takes two: 18 less the 21 of
    // black's crowning 10-01.  Only the double capture counts.
    {"a greater capture drops the values before it", "w65 w63 b76 b10 b74", 2, 0, 0, -3},
};

TEST(EvalueLevels, PliesSevenToTwelveFollowTheLevelTable) {
  for (const LevelCase& c : kLevelCases) {
    BoardState s = test::from_squares(c.pieces);
    auto e = instance(s, 1, c.level);
    EXPECT_EQ(e->evalue2(c.eva6, c.eva5), c.value) << c.rule;
    EXPECT_TRUE(test::same_position(e->position(), s)) << c.rule;
  }
}

TEST(EvalueLevels, PlyThirteenNeedsLevelFourAndACaptureAtElevenOrTwelve) {
  struct Case {
    int level, eva11, eva12, value;
  };
  const Case cases[] = {{5, 0, 0, 0}, {3, 9, 9, 0}, {4, 9, 0, -200}, {4, 0, 9, -200}};
  BoardState s = test::from_squares("b70");  // white without a piece at ply 13
  for (const Case& c : cases) {
    auto e = instance(s, 1, c.level);
    EXPECT_EQ(e->evalue3(c.eva11, c.eva12), c.value) << c.level << " " << c.eva11 << c.eva12;
  }
}

// Plies 13 to 16 from white to move at ply 13, level 5, every ply forced: 47x58x78 ends on 87,
// 98x87x65 takes both men back, 16x25 lands on 34, and at the static ply 43 may take 34 and the
// king on 14 and crown on 03: 18 + 21 + 21 = 60.  So 13 is worth 18 - (18 - (9 - 60)) = -51.  A
// black king on 43 does not crown (39: -30); a white man on 14 is no king taken (39: -30); both
// give 18 (-9).  At level 4 ply 14 is not searched and the capture at 13 is worth its 18.
TEST(EvalueLevels, StaticPlySixteenScoresCrowningAndKingsTaken) {
  struct Case {
    const char* pieces;
    int level, value;
  };
  const Case cases[] = {
      {"W14 w16 w07 w47 w65 b25 b36 b43 b52 b58 b78 b98", 5, -51},
      {"W14 w16 w07 w47 w65 b25 b36 B43 b52 b58 b78 b98", 5, -30},
      {"w14 w16 w07 w47 w65 b25 b36 b43 b52 b58 b78 b98", 5, -30},
      {"w14 w16 w07 w47 w65 b25 b36 B43 b52 b58 b78 b98", 5, -9},
      {"W14 w16 w07 w47 w65 b25 b36 b43 b52 b58 b78 b98", 4, 18},
  };
  for (const Case& c : cases) {
    const BoardState s = test::from_squares(c.pieces);
    auto e = instance(s, 1, c.level);
    EXPECT_EQ(e->evalue3(0, kEvaCapture), c.value) << c.pieces << " level " << c.level;
    EXPECT_TRUE(test::same_position(e->position(), s)) << c.pieces;
  }
}

// Every root move examined by the ten instances, with the pieces it takes.
struct Examined {
  std::vector<std::pair<std::string, int>> moves;
};

void watch(EngineInstance& e, const char* row, int taken);
Examined* g_examined = nullptr;  // set only while the instances run one after another
void watch(EngineInstance&, const char* row, int taken) {
  g_examined->moves.emplace_back(row, taken);
}

// The legal moves: the rows of the candidate pieces whose capture score is the greatest.
std::vector<std::string> legal_moves(const BoardState& s) {
  auto e = instance(s, 1, 1);
  int cand[kSlots];
  const int count = e->chkprise(cand, 0, kSlots, 1);
  std::vector<std::string> moves;
  int greatest = 0;
  for (int i = 0; i < count; ++i) {
    const char* entry = e->adr_blanc + 3 * cand[i];
    MoveRow* list = e->depl[1];
    const int n = is_white_king(entry[2]) ? e->evadepdb(entry, list) : e->evadep_b(entry, list);
    const int score = e->eva * e->nbre_prise;
    if (n <= 0 || score < greatest) continue;
    if (score > greatest) moves.clear();
    greatest = score;
    for (int r = 0; r < n; ++r) moves.emplace_back(list[r]);
  }
  return moves;
}

std::vector<std::string> examined_by_ten(const BoardState& s, int level) {
  Examined examined;
  g_examined = &examined;
  for (int n = 1; n <= 10; ++n) {
    auto e = instance(s, n, level);
    e->root_watch = watch;
    e->evalue();
    EXPECT_TRUE(test::same_position(e->position(), s)) << "instance " << n;
  }
  g_examined = nullptr;
  int most = 0;
  for (const auto& m : examined.moves) most = std::max(most, m.second);
  std::vector<std::string> kept;
  for (const auto& m : examined.moves) {
    if (m.second == most) kept.push_back(m.first);
  }
  return kept;
}

TEST(EvalueSlices, TenSlicesExamineExactlyTheLegalRootMoves) {
  const BoardState positions[] = {
      test::start_position(),
      // A king with several landing squares beside men that take fewer.
      test::from_squares("W21 w30 w49 w63 b32 b54 b74 b56 b58 b87"),
      // Twelve white pieces: slots 10 and 11 belong to instances 1 and 2.
      test::from_squares("w01 w03 w05 w07 w09 w10 w12 w14 w16 w18 w30 w32 b52 b54 b65 b69"),
  };
  for (const BoardState& s : positions) {
    std::vector<std::string> examined = examined_by_ten(s, 1);
    std::vector<std::string> legal = legal_moves(s);
    std::sort(examined.begin(), examined.end());
    std::sort(legal.begin(), legal.end());
    EXPECT_EQ(examined, legal) << test::to_picture(s);
  }
  EXPECT_EQ(legal_moves(test::start_position()).size(), 9u);
}

TEST(Evalue, PositionIsRestoredAtEveryLevel) {
  const BoardState positions[] = {
      test::start_position(),
      test::from_squares("W21 w30 w49 w63 w36 b32 b54 b74 b56 b58 b87 B90"),
      test::from_squares("w23 w25 w34 w41 w47 b52 b56 b63 b65 b67 b72"),
  };
  for (const BoardState& s : positions) {
    // The start position is searched to level 2 only: deeper it costs seconds.
    const int deepest = &s == &positions[0] ? 2 : 5;
    for (int level = 1; level <= deepest; ++level) {
      for (int n = 1; n <= 10; ++n) {
        auto e = instance(s, n, level);
        e->evalue();
        ASSERT_TRUE(test::same_position(e->position(), s))
            << "level " << level << " instance " << n;
        ASSERT_LE(e->nbre_dep, 63);
      }
    }
  }
}

}  // namespace
}  // namespace korvan
