#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "tests/engine/support_engine.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using test::from_squares;
using test::make_instance;

TEST(MoveApplication, CaptureEndingOnItsOrigin) {
  auto e = make_instance(from_squares("w43 B90"));
  const BoardState before = e->position();
  EXPECT_EQ(e->depl2_b("43", "43"), 0);
  EXPECT_TRUE(test::same_position(before, e->position()));
  auto k = make_instance(from_squares("b05 w90"));
  EXPECT_EQ(k->depl2_n("05", "05"), 1);  // a black man on row 0 crowns even so
  EXPECT_EQ(k->tab_pion[5], kBlackManBase + kCrownShift);
}

TEST(MoveApplication, CrowningOnlyWhereTheMoveEnds) {
  auto e = make_instance(from_squares("w74 b85 b87"));
  const BoardState before = e->position();
  EXPECT_EQ(e->depl2_b("74", "78"), 0);  // passed row 9 inside the capture
  EXPECT_EQ(e->tab_pion[78], kWhiteManBase);
  e->depl_b("78", "74");
  EXPECT_EQ(e->depl2_b("74", "96"), 1);
  EXPECT_EQ(e->tab_pion[96], kWhiteManBase - kCrownShift);
  EXPECT_EQ(e->adr_blanc[2], kWhiteManBase - kCrownShift);
  e->depl_b("96", "74");
  e->resto_b("74", kWhiteManBase);
  EXPECT_TRUE(test::same_position(before, e->position()));
}

TEST(MoveApplication, KingsKeepTheirCodeOnTheFarRow) {
  auto e = make_instance(from_squares("W81 B12"));
  const BoardState before = e->position();
  EXPECT_EQ(e->depl2_b("81", "92"), 0);
  EXPECT_EQ(e->tab_pion[92], kWhiteKingBase);
  EXPECT_EQ(e->depl2_n("12", "01"), 0);
  EXPECT_EQ(e->tab_pion[1], kBlackKingBase);
  e->depl_b("92", "81");
  e->depl_n("01", "12");
  e->resto_b("81", static_cast<char>(kWhiteKingBase));
  e->resto_n("12", static_cast<char>(kBlackKingBase));
  EXPECT_TRUE(test::same_position(before, e->position()));
}

TEST(MoveApplication, RemovedPiecesComeBackWhereTheyWereTaken) {
  auto e = make_instance(from_squares("w43 W61 b54 B76"));
  const BoardState before = e->position();
  EXPECT_EQ(e->sup_noir(static_cast<char>(kBlackManBase)), 0);
  EXPECT_EQ(e->sup_noir(static_cast<char>(kBlackKingBase + 1)), 1);
  EXPECT_EQ(e->sup_blan(static_cast<char>(kWhiteKingBase + 1)), 1);
  e->remet2_b(static_cast<char>(kWhiteKingBase + 1));
  e->remet2_n(static_cast<char>(kBlackKingBase + 1));
  e->remet2_n(static_cast<char>(kBlackManBase));
  EXPECT_TRUE(test::same_position(before, e->position()));
}

// Moving a piece of an instance through the board's own operations would leave its occupancy
// sets behind: an instance is no BoardState to its callers, only its own operations move pieces.
static_assert(!std::is_convertible_v<EngineInstance&, BoardState&>);
static_assert(!std::is_convertible_v<EngineInstance*, BoardState*>);

// Writes a position over the instance's board and lists, as a test may, without telling it.
void write_over(EngineInstance& e, const BoardState& s) {
  std::memcpy(e.tab_pion, s.tab_pion, sizeof e.tab_pion);
  std::memcpy(e.adr_blanc, s.adr_blanc, kListSize);
  std::memcpy(e.adr_noir, s.adr_noir, kListSize);
}

// An instance keeps what it derives from its position beside the board.  A board written over
// directly, as the tests do, is still what the next call sees: the candidates, perft and the
// look-ahead answer as on a fresh instance.
TEST(DerivedState, BoardWrittenDirectlyIsWhatTheNextCallSees) {
  const BoardState positions[] = {
      from_squares("w43 W61 b54 B76 b32"),
      from_squares("W90 w21 w25 w32 w34 w36 w43 w45 b52 b54 b56 b63 b65 b67 b74 b76 b81"),
      from_squares("w05 w27 w78 b50 b61 b83"),  // a man about to crown
  };
  for (const BoardState& s : positions) {
    auto fresh = make_instance(s);
    auto e = test::start_instance();
    e->perft(3, true);
    write_over(*e, s);
    int got[kSlots], want[kSlots];
    const int n = e->chkprise(got, 0, kSlots, 1);
    ASSERT_EQ(n, fresh->chkprise(want, 0, kSlots, 1)) << test::to_picture(s);
    EXPECT_TRUE(std::equal(got, got + n, want));
    const int nb = e->chkprisn(got);
    ASSERT_EQ(nb, fresh->chkprisn(want)) << test::to_picture(s);
    EXPECT_TRUE(std::equal(got, got + nb, want));

    e->evalue();  // leaves the board as it found it, derived state included
    write_over(*e, s);
    EXPECT_EQ(e->perft(3, false), fresh->perft(3, false)) << test::to_picture(s);
    write_over(*e, test::start_position());
    write_over(*e, s);
    e->niveau = fresh->niveau = 2;
    e->evalue();
    fresh->evalue();
    ASSERT_EQ(e->nbre_dep, fresh->nbre_dep) << test::to_picture(s);
    EXPECT_EQ(e->rc, fresh->rc);
    EXPECT_EQ(e->max_prise, fresh->max_prise);
    for (int r = 0; r < e->nbre_dep; ++r) EXPECT_STREQ(e->liste_dep[r], fresh->liste_dep[r]);
  }
}

}  // namespace
}  // namespace korvan
