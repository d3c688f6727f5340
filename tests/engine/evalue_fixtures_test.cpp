// Positions in which the way the plies hand their captures down decides the result: which
// ply's capture opens which deeper ply, which eva goes to which argument, and what breaks a tie
// at the root.  Each position was picked because a plausible slip in that wiring changes the
// figures below.  Unless a comment works one out, they are the results of the search as it
// stands: too deep to follow by hand, they pin the search down rather than explain it.
#include <gtest/gtest.h>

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

struct InstanceCase {
  const char* catches;  // the slip that changes this result
  const char* white;
  const char* black;
  int level;
  int number;  // the instance
  int rc;
  std::vector<std::string> rows;  // recorded, in order
};

// Ply 6 must hand ply 7 its own eva first and ply 5's second, and ply 12 must hand ply 13
// ply 11's first and its own second: the rules of plies 8 and 9, 14 and 15 read them apart.
constexpr const char* kEvas2White = "s0=w23 s2=W03 s3=w29 s4=w36 s6=w34 s9=w67";
constexpr const char* kEvas2Black = "s0=b50 s1=b72";
constexpr const char* kEvas3White = "s5=W45 s15=w87 s18=w21";
constexpr const char* kEvas3Black = "s3=b23 s5=b98 s11=b41 s14=b61 s16=b96 s18=b58";
// Root moves 41-52-63 and 41-50 are both worth -60 with gain 0; the second gives black fewer
// captures (2 against 4) but a greater one (36 against 9), so it is no better and must not
// replace the first, whose reply score takes 1 off rc.
constexpr const char* kTieWhite = "s6=W85 s8=W38 s12=W41 s13=W54 s14=W78";
constexpr const char* kTieBlack = "s6=B61 s7=B81 s9=b30 s19=B49";
// 23-34 and then 23-32 are worth 9 with gain 0 and one black capture, but 23-32 leaves black
// only 9 against 18: it replaces the record instead of joining it, and rc is 9 - 1.
constexpr const char* kTie2White = "s0=w30 s1=w49 s2=w36 s3=w23 s4=W78";
constexpr const char* kTie2Black = "s0=b47 s1=b72 s2=b58 s3=b76";
// Found by comparing the search with ply 14 opened by ply 13's capture alone: somewhere below
// 32-43 black takes at ply 12 and white's plain reply at ply 13 must still be answered.
constexpr const char* kPly14White = "s0=w49 s1=w32 s2=w58 s3=w52 s4=w69 s5=w54 s6=w45";
constexpr const char* kPly14Black = "s0=b27 s1=B76 s2=b67 s3=b65 s4=b61";
// The same for ply 16 opened by ply 15's capture alone, found by a search that favoured
// positions in which that slip changes many values at ply 7: below 72-83 black takes at ply 14
// and what white's plain reply at ply 15 gives away at ply 16 still counts.
constexpr const char* kPly16White = "s0=w43 s1=w72 s2=w52 s3=w50 s4=w07 s5=w45";
constexpr const char* kPly16Black = "s0=B27 s1=b74 s2=b67 s3=b81 s4=b38 s5=b29 s6=b90";

const InstanceCase kInstanceCases[] = {
    {"evas swapped into ply 7", kEvas2White, kEvas2Black, 3, 4, 9, {"D2938"}},
    {"evas swapped into ply 7", kEvas2White, kEvas2Black, 3, 5, 9, {"D3647", "D3645"}},
    {"evas swapped into ply 7", kEvas2White, kEvas2Black, 3, 3, 200, {"D0312D1221D2130"}},
    {"evas swapped into ply 13", kEvas3White, kEvas3Black, 5, 6, 8, {"H4512", "H4512D1201"}},
    {"root tie without the reply capture score", kTieWhite, kTieBlack, 1, 3, -61, {"D4152D5263"}},
    {"root triples equal without the reply score", kTie2White, kTie2Black, 1, 4, 8, {"D2332"}},
    {"ply 14 opened by ply 13's capture only", kPly14White, kPly14Black, 5, 2, 0, {"D3243"}},
    {"ply 16 opened by ply 15's capture only", kPly16White, kPly16Black, 5, 2, -51, {"D7283"}},
};

TEST(EvalueFixtures, InstanceResults) {
  for (const InstanceCase& c : kInstanceCases) {
    const BoardState s = test::from_slots(c.white, c.black);
    auto e = instance(s, c.number, c.level);
    e->evalue();
    const std::string what = std::string(c.catches) + ", instance " + std::to_string(c.number);
    EXPECT_EQ(e->rc, c.rc) << what;
    EXPECT_EQ(recorded(*e), c.rows) << what;
    EXPECT_TRUE(test::same_position(e->position(), s)) << what;
  }
}

// The deeper searches called on their own, white to move at their first ply.
struct DeepCase {
  const char* catches;
  const char* white;
  const char* black;
  int first_ply;  // 7: evalue2(eva_a, eva_b); 13: evalue3(eva_a, eva_b)
  int eva_a, eva_b;
  int value;
};

// Level 5 throughout.  The last two are worked out by hand:
// "w30 b52": 30-41 is forced and black's capture at ply 14 leaves white nothing at ply 15 (209
// for black, floored at -200 for white).  Ply 14 is searched because ply 12 took; looking at
// ply 13 alone, 30-41 would be a plain last move worth 0.
// "w30 w07 b52 b12": after 30-41 and black's 52x30 at ply 14, white's plain moves at ply 15 let
// the man on 12 crown at ply 16 (-21), so 30-41 costs 9 + 21; 07-16 and 07-18 let black crown at
// once (-21) and are the best.  Ply 16 is searched because ply 14 took; looking at ply 15
// alone, ply 15's moves would be worth 0 and 30-41 only -9.
const DeepCase kDeepCases[] = {
    {"evas swapped into ply 13", "s0=w45 s9=w76 s13=W70 s17=w21 s18=w72",
     "s3=b36 s5=b56 s8=b85 s13=b14 s14=b47 s17=b65", 7, 0, kEvaCapture, 18},
    {"ply 14 opened by ply 13's capture only", "s0=w30", "s0=b52", 13, 0, kEvaCapture, -200},
    {"ply 16 opened by ply 15's capture only", "s0=w30 s1=w07", "s0=b52 s1=b12", 13, 0, kEvaCapture,
     -21},
};

TEST(EvalueFixtures, DeepPliesOnTheirOwn) {
  for (const DeepCase& c : kDeepCases) {
    const BoardState s = test::from_slots(c.white, c.black);
    auto e = instance(s, 1, 5);
    const int value =
        c.first_ply == 7 ? e->evalue2(c.eva_a, c.eva_b) : e->evalue3(c.eva_a, c.eva_b);
    EXPECT_EQ(value, c.value) << c.catches;
    EXPECT_TRUE(test::same_position(e->position(), s)) << c.catches;
  }
}

}  // namespace
}  // namespace korvan
