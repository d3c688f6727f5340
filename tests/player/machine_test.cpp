// The computer's turn on a recording screen: what it draws and pauses, in order, and what it
// leaves in the game.  The search is either the real one or a stand-in that hands over a pool.
#include "player/machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/human_move.h"
#include "tests/support/long_captures.h"
#include "tests/support/position.h"

namespace korvan {
namespace {

using Log = std::vector<std::string>;

class RecordingScreen : public MachineScreen {
 public:
  explicit RecordingScreen(Log& log) : log_(log) {}
  void busy_cursor() override { log_.push_back("watch"); }
  void normal_cursor() override { log_.push_back("hand"); }
  void message(const char* text) override { log_.push_back("msg " + std::string(text, 22)); }
  void fill_square(int c, int r, Colour colour) override {
    log_.push_back("square " + at(c, r) + name(colour));
  }
  void fill_disc(int c, int r, Colour colour) override {
    log_.push_back("disc " + at(c, r) + name(colour));
  }
  void draw_piece(int c, int r) override { log_.push_back("piece " + at(c, r)); }
  void sync() override { log_.push_back("sync"); }

 private:
  static std::string at(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
  static std::string name(Colour c) {
    return c == Colour::kRouge ? " rouge" : c == Colour::kGris ? " gris" : " noir";
  }
  Log& log_;
};

// A search that hands over a pool, as the merge of the ten instances would leave it.
Machine::Search pool_of(std::vector<std::string> rows, int winning, int rc = 0) {
  return [rows, winning, rc](const BoardState&, int, Engines&, MachineResult& r) {
    r = MachineResult();
    for (const std::string& row : rows) std::strcpy(r.liste_dep[r.nbre_dep++], row.c_str());
    r.winning = winning;
    r.rc = rc;
  };
}

class MachineTurn : public ::testing::Test {
 protected:
  void set_position(const std::string& pieces) {
    game_.board = test::from_squares(pieces);
    game_.board.init_damier();
    game_.flag = 0;
  }
  Machine machine(Machine::Search search = machine_search) {
    Machine m(
        game_, screen_, [this](long n) { log_.push_back("pause " + std::to_string(n)); },
        std::move(search));
    m.set_clock([] { return 1u; });
    return m;
  }
  int code_at(const char* sq) const { return game_.board.tab_pion[sq_index(sq)]; }

  Game game_;
  Log log_;
  RecordingScreen screen_{log_};
};

const Log kSearchShown = {"watch", "msg Evaluation en cours   ", "sync", "pause 175000", "hand",
                          "sync"};

TEST_F(MachineTurn, EveryInstanceWithoutAMoveLosesTheGameAndPlaysNothing) {
  set_position("b54 b76");  // no white piece: the real search reports -300 ten times
  game_.sema = 0;
  std::strcpy(game_.temp, "12");
  game_.ctrtemp = 2;
  std::strcpy(game_.bestdepl, "D4354");
  const BoardState before = game_.board;
  machine().play();
  Log expected = kSearchShown;
  expected.push_back("msg La machine a perdu    ");
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(game_.flag, 9);
  EXPECT_STREQ(game_.bestdepl, "");
  EXPECT_EQ(game_.sema, 0);
  EXPECT_STREQ(game_.temp, "12");
  EXPECT_EQ(game_.ctrtemp, 2);
  EXPECT_TRUE(test::same_position(game_.board, before));
}

TEST_F(MachineTurn, ACaptureOfTwoIsShownStepByStepAndTheTakenSquaresClearedAtTheEnd) {
  set_position("w43 b54 b76");  // white 43 takes 54 and 76, landing on 87
  machine(pool_of({"E4365F6587"}, 50)).play();
  Log expected = kSearchShown;
  const Log animation = {
      "msg                       ", "sync",
      // first step: the square left, the grey disc, the landing
      "square 3,4 rouge", "piece 3,4", "sync", "pause 350000", "pause 175000", "square 3,4 noir",
      "sync", "disc 4,5 gris", "sync", "pause 175000", "piece 5,6", "sync", "pause 175000",
      // second step: no pause after its landing, the final drawing follows
      "square 5,6 rouge", "piece 5,6", "sync", "pause 175000", "square 5,6 noir", "sync",
      "disc 6,7 gris", "sync", "pause 175000", "piece 7,8", "sync",
      // the final square, then the taken pieces' squares
      "piece 7,8", "sync", "pause 350000", "square 4,5 noir", "sync", "square 6,7 noir", "sync"};
  expected.insert(expected.end(), animation.begin(), animation.end());
  EXPECT_EQ(log_, expected);
  EXPECT_EQ(test::to_picture(game_.board), test::to_picture(test::from_squares("w87")));
  // The taken pieces' entries keep the squares where they were taken.
  EXPECT_EQ(std::string(game_.board.adr_noir, 6), "54D76D");
  EXPECT_STREQ(game_.bestdepl, "E4365F6587");
  EXPECT_EQ(game_.flag, 0);
  EXPECT_EQ(game_.sema, 1);
}

TEST_F(MachineTurn, AManCrownsOnlyWhereItsMoveEnds) {
  struct Case {
    const char* pieces;
    const char* move;
    const char* final_square;
    bool king;
  } cases[] = {
      {"w83 b10", "D8394", "94", true},                // a plain step onto row 9
      {"w72 b83 b85 b10", "E7294F9476", "76", false},  // touches row 9 mid-capture
      {"W83 b10", "D8394", "94", true},                // a king stays a king
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    set_position(c.pieces);
    machine(pool_of({c.move}, 0)).play();
    const int code = code_at(c.final_square);
    EXPECT_TRUE(is_white(code));
    EXPECT_EQ(is_white_king(code), c.king);
    EXPECT_EQ(game_.board.adr_blanc[2], code);
  }
}

TEST_F(MachineTurn, AWinningValueAbove299EndsTheGameAfterTheMove) {
  for (int winning : {299, 300}) {
    SCOPED_TRACE(winning);
    set_position("w43 b10");
    log_.clear();
    machine(pool_of({"D4354"}, winning)).play();
    EXPECT_EQ(code_at("54"), '0');  // played and shown in either case
    const bool won = winning > 299;
    EXPECT_EQ(log_.back() == "msg La machine a gagn\xe9    ", won);
    EXPECT_EQ(game_.flag, won ? 9 : 0);
  }
}

TEST_F(MachineTurn, TheRealSearchPlaysTheOnlyCaptureAndEndsTheTurn) {
  set_position("w43 w01 b54 b90");  // 43 must take 54; 01 has plain moves only
  game_.sema = 0;
  std::strcpy(game_.temp, "0");
  game_.ctrtemp = 1;
  machine().play();
  EXPECT_STREQ(game_.bestdepl, "E4365");
  EXPECT_TRUE(is_white(code_at("65")));
  EXPECT_EQ(code_at("54"), kEmpty);
  EXPECT_EQ(game_.sema, 1);
  EXPECT_STREQ(game_.temp, "");
  EXPECT_EQ(game_.ctrtemp, 0);
}

// A turn with no best move to play is lost, whether no instance recorded a move or only those
// that take fewer pieces than the rules demand did.  White's king must take 54 and finds every
// way hopeless: with the men 18 and 36 beside it the instances holding them record plain moves
// (the values do not sum to -3000), without them nothing is recorded at all.
TEST_F(MachineTurn, AnEmptyPoolAfterTheRealSearchLosesTheGameAndPlaysNothing) {
  const struct {
    const char* pieces;
    int rc;  // the sum of the ten values
  } cases[] = {{"w18 w36 W21 b23 B98 b54", -2474}, {"W21 b23 B98 b54", -3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pieces);
    set_position(c.pieces);
    log_.clear();
    const BoardState before = game_.board;
    Machine m = machine();
    m.play();
    EXPECT_EQ(m.result().nbre_dep, 0);
    EXPECT_EQ(m.result().rc, c.rc);
    EXPECT_EQ(log_.back(), "msg La machine a perdu    ");
    EXPECT_EQ(game_.flag, 9);
    EXPECT_STREQ(game_.bestdepl, "");
    EXPECT_TRUE(test::same_position(game_.board, before));
  }
}

// A flying king of a hand-built position takes 17 white pieces in 17 legs: every one of them is
// removed at the end, so the computer's search that follows starts from a sound position.
TEST_F(MachineTurn, AKingThatTakesSeventeenPiecesLeavesASoundPositionForTheComputer) {
  set_position(
      "B69 w83 w61 w27 w41 w72 w21 w85 w18 w23 w65 w81 w38 w43 w87 w45 w67 w16 w63 w32 w14");
  const test::EnteredMove m =
      test::enter_move(game_, "69 03 30 52 74 96 78 56 74 92 70 52 34 56 29 07 34 12");
  EXPECT_EQ(m.legs, 17);
  ASSERT_TRUE(m.complete);
  // Black's only piece is a king, so 69 can only be a mark.
  for (int sq = 0; sq < 100; ++sq) EXPECT_NE(game_.board.tab_pion[sq], kBlackMark) << sq;
  int white = 0;
  for (int s = 0; s < kSlots; ++s) {
    const char code = game_.board.adr_blanc[3 * s + 2];
    EXPECT_NE(code, 'E') << s;
    white += code != kEmptyCode;
  }
  EXPECT_EQ(white, 3);
  EXPECT_EQ(game_.board.tab_pion[sq_index("12")], 89);
  machine().play();  // the sanitizer builds would catch a write off the board here
  EXPECT_EQ(game_.flag, 0);
  EXPECT_EQ(game_.sema, 1);
}

// White's king in set-up positions where it can take more than 16 of twenty men, at level 1:
// the computer plays a longest capture whole, and the men it did not take, and nothing else,
// stay on the board.
TEST_F(MachineTurn, AWhiteKingPlaysTheLongestCapturePastSixteenPieces) {
  for (const test::LongCapture& c : test::kLongCaptures) {
    SCOPED_TRACE(test::long_capture(c, true));
    set_position(test::long_capture(c, true));
    Machine m = machine();
    m.play();
    EXPECT_EQ(m.result().max_prise, c.most);
    const size_t len = std::strlen(game_.bestdepl);
    EXPECT_EQ(len % kStepLen, 0u);
    int taken = 0;
    for (size_t k = 0; k < len; k += kStepLen) taken += game_.bestdepl[k] != kEmptyCode;
    EXPECT_EQ(taken, c.most) << game_.bestdepl;
    int black = 0;
    for (int s = 0; s < kSlots; ++s) black += game_.board.adr_noir[3 * s + 2] != kEmptyCode;
    EXPECT_EQ(black, kSlots - c.most);
    for (int sq = 0; sq < 100; ++sq) {
      const int code = game_.board.tab_pion[sq];
      EXPECT_NE(code, kWhiteMark) << sq;
      EXPECT_FALSE(is_black(code) && game_.board.adr_noir[3 * black_slot(code) + 2] == kEmptyCode)
          << sq;
    }
  }
}

TEST(ChoixDe, DrawsEveryRowWithTheSameChance) {
  MachineResult pool;
  const char* rows[] = {"D4354", "D4352", "D0112"};
  for (const char* row : rows) std::strcpy(pool.liste_dep[pool.nbre_dep++], row);
  int drawn[3] = {};
  char bestdepl[kRowSize];
  constexpr int kDraws = 3000;
  for (unsigned seed = 0; seed < kDraws; ++seed) {
    choix_de(pool, bestdepl, seed);
    for (int r = 0; r < 3; ++r) drawn[r] += std::strcmp(bestdepl, rows[r]) == 0;
  }
  for (int r = 0; r < 3; ++r) {
    EXPECT_GT(drawn[r], kDraws / 3 - 150) << r;
    EXPECT_LT(drawn[r], kDraws / 3 + 150) << r;
  }
  EXPECT_EQ(drawn[0] + drawn[1] + drawn[2], kDraws);
  pool.nbre_dep = 1;
  choix_de(pool, bestdepl, 7);
  EXPECT_STREQ(bestdepl, rows[0]);
}

}  // namespace
}  // namespace korvan
