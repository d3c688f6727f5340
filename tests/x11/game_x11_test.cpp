// Playing the real program with the mouse: a move by two clicks and the computer's answer, a
// refused arrival, a capture entered leg by leg, problem set-up, the level cells, take-back and
// the save file.  The board stays at its start scale 0.5.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "board/board_state.h"
#include "frontend/geometry.h"
#include "tests/x11/board_check.h"
#include "tests/x11/korvan_fixture.h"

namespace korvan::x11test {
namespace {

constexpr float kCoef = kStartCoef;
constexpr double kComputerWait = 30.0;  // a search and its animation

struct At {
  int x, y;
};
constexpr At kDebut{470, 70}, kPose{470, 195}, kOk{545, 195}, kJoue{470, 240}, kRecule{550, 240},
    kSave{470, 290}, kRestore{550, 290};

int centre(int k) {
  return square_origin(kCoef, k) + square_side(kCoef) / 2;
}
int disc_centre(int k) {
  return disc_origin(kCoef, k) + disc_size(kCoef) / 2;
}

class Game : public KorvanWindow {
 protected:
  void press(At a) { click(dpy_, win_, a.x, a.y); }
  void square(int column, int row, unsigned button = 1) {
    click(dpy_, win_, centre(column), centre(row), button);
  }
  // The colour shown at the centre of the disc of (column, row): black when empty.
  ::testing::AssertionResult shows(int column, int row, Rgb colour, double wait = kWait) {
    if (wait_for_pixel(dpy_, win_, disc_centre(column), disc_centre(row), colour, wait))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "square (" << column << ", " << row << ") never showed " << to_string(colour);
  }
  ::testing::AssertionResult highlighted(int column, int row, bool red) {
    const Rgb want = red ? kRed : kBlack;
    if (wait_for_pixel(dpy_, win_, square_origin(kCoef, column), square_origin(kCoef, row), want,
                       kWait))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "square corner never " << to_string(want);
  }
  // Polls until the board shows exactly these pieces.
  ::testing::AssertionResult board_is(const std::vector<ShownPiece>& pieces) {
    std::string err;
    const int side = kBoardOrigin + frame_side(kCoef);
    for (int tries = 0; tries < 250; ++tries) {
      const Image img = grab(dpy_, win_, 0, 0, side, side);
      if (!img.empty() && (err = check_board(dpy_, img, kCoef, pieces)).empty())
        return ::testing::AssertionSuccess();
      usleep(20000);
    }
    return ::testing::AssertionFailure() << err;
  }
  // The message strip shows this text in red.
  ::testing::AssertionResult message_is(const std::string& text, double wait = kWait) {
    std::string err;
    for (int tries = 0; tries < wait * 50; ++tries) {
      const Image img = grab_window(dpy_, win_);
      if (!img.empty() && (err = check_text(dpy_, img, 440, 41, text, kRed)).empty())
        return ::testing::AssertionSuccess();
      usleep(20000);
    }
    return ::testing::AssertionFailure() << "message \"" << text << "\": " << err;
  }
  // White's first move leaves row 3 for row 4.
  ::testing::AssertionResult computer_answered() {
    for (int tries = 0; tries < kComputerWait * 50; ++tries) {
      const Image img = grab_window(dpy_, win_);
      for (int col = 1; !img.empty() && col < 10; col += 2)
        if (img.at(disc_centre(col), disc_centre(4)) == kMagenta)
          return ::testing::AssertionSuccess();
      usleep(20000);
    }
    return ::testing::AssertionFailure() << "no white piece reached row 4";
  }
  std::string save_path() const { return korvan_.dir() + "/KORVAN.SVG"; }
  std::string read_save() const {
    std::ifstream in(save_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write_save(const std::string& bytes) const {
    std::ofstream(save_path(), std::ios::binary) << bytes;
  }
  // Set up black 63, white 54 and 34 (and 01 to move afterwards), and play the first leg of
  // black's capture of both: 63 takes 54, which stays grey, and must go on from 45.
  void first_leg_of_two() {
    press(kPose);
    square(3, 6);     // button 1: a black man
    square(4, 5, 3);  // other buttons: white men
    square(4, 3, 2);
    square(1, 0, 3);
    EXPECT_TRUE(shows(1, 0, kMagenta));
    ASSERT_TRUE(board_is({{3, 6, kCyan, false},
                          {4, 5, kMagenta, false},
                          {4, 3, kMagenta, false},
                          {1, 0, kMagenta, false}}));
    press(kOk);
    square(3, 6);
    ASSERT_TRUE(highlighted(3, 6, true));
    square(5, 4);
    ASSERT_TRUE(shows(4, 5, kGrey));
    ASSERT_TRUE(shows(5, 4, kCyan));
  }
  // A click that changes nothing has been handled once a later one shows: the level cells.
  ::testing::AssertionResult handled() {
    click(dpy_, win_, 482, 135);  // level 2
    return wait_for_pixel(dpy_, win_, 482, 125, kGrey, kWait)
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "the level cell never turned grey";
  }
};

TEST_F(Game, AMoveByTwoClicksThenTheComputerAnswers) {
  press(kDebut);
  ASSERT_TRUE(board_is(start_position()));
  square(1, 6);
  EXPECT_TRUE(highlighted(1, 6, true));
  EXPECT_TRUE(shows(1, 6, kCyan));
  square(0, 5);
  EXPECT_TRUE(shows(0, 5, kCyan));
  EXPECT_TRUE(shows(1, 6, kBlack));
  EXPECT_TRUE(computer_answered());
  screenshot(win_, "game_after_first_moves");
  // Taking back returns to the start position, the computer's reply undone with the move.
  press(kRecule);
  EXPECT_TRUE(board_is(start_position()));
}

TEST_F(Game, ARefusedArrivalSaysIncorrectAndDropsTheChoice) {
  press(kDebut);
  ASSERT_TRUE(board_is(start_position()));
  square(1, 6);
  ASSERT_TRUE(highlighted(1, 6, true));
  square(1, 4);  // two rows up: no such move
  EXPECT_TRUE(message_is("Incorrect !!!"));
  EXPECT_TRUE(highlighted(1, 6, false));
  EXPECT_TRUE(shows(1, 6, kCyan));
  screenshot(win_, "game_incorrect");
  // Another black piece as the arrival becomes the chosen piece.
  square(3, 6);
  EXPECT_TRUE(highlighted(3, 6, true));
}

// Set up black 63, white 54 and 34 (and 01 to move afterwards): black takes both, in two legs.
TEST_F(Game, ACaptureEnteredLegByLegGreysThenRemovesThePiecesTaken) {
  ASSERT_NO_FATAL_FAILURE(first_leg_of_two());
  screenshot(win_, "game_capture_first_leg");
  square(5, 4);
  ASSERT_TRUE(highlighted(5, 4, true));
  square(3, 2);
  EXPECT_TRUE(shows(3, 2, kCyan));
  EXPECT_TRUE(shows(4, 5, kBlack));
  EXPECT_TRUE(shows(4, 3, kBlack));
  EXPECT_TRUE(shows(1, 0, kBlack, kComputerWait));  // the white man has moved on
  screenshot(win_, "game_capture_done");
}

TEST_F(Game, SetUpCyclesManKingEmptyAndJoueLetsTheComputerLoseWithoutPieces) {
  press(kPose);
  square(1, 4);
  EXPECT_TRUE(board_is({{1, 4, kCyan, false}}));
  square(1, 4);
  EXPECT_TRUE(board_is({{1, 4, kCyan, true}}));
  square(1, 4, 3);  // a white piece replaces it
  EXPECT_TRUE(board_is({{1, 4, kMagenta, false}}));
  square(1, 4, 3);
  square(1, 4, 3);
  EXPECT_TRUE(board_is({}));
  square(1, 0);  // black's crowning row: a king at once
  EXPECT_TRUE(board_is({{1, 0, kCyan, true}}));
  press(kJoue);
  EXPECT_TRUE(message_is("La machine a perdu"));
  // The game is over: the board takes no click, not even on black's own king.
  square(1, 0);
  ASSERT_TRUE(handled());
  EXPECT_TRUE(highlighted(1, 0, false));
}

TEST_F(Game, ALevelCellTurnsGreyAndTheOthersWhite) {
  click(dpy_, win_, 510, 135);  // level 3
  for (int n = 1; n <= 5; ++n) {
    const int x = 441 + 28 * (n - 1) + 13;
    EXPECT_TRUE(wait_for_pixel(dpy_, win_, x, 125, n == 3 ? kGrey : kWhite, kWait)) << n;
  }
}

TEST_F(Game, SaveWritesTheFirst120BytesAndRestoreRefusesACorruptFile) {
  const std::string tail(80, 'z');
  write_save(std::string(120, '-') + tail);
  press(kDebut);
  ASSERT_TRUE(board_is(start_position()));
  press(kSave);
  const std::string expected = std::string(adr_blancini, 60) + std::string(adr_noirini, 60) + tail;
  for (int tries = 0; tries < 250 && read_save() != expected; ++tries) usleep(20000);
  EXPECT_EQ(read_save(), expected);
  // Two black pieces on one square: refused, the position stays.
  std::string corrupt = expected;
  corrupt.replace(60, 2, "92");
  write_save(corrupt);
  press(kRestore);
  EXPECT_TRUE(board_is(start_position()));
  square(1, 6);  // the game goes on: a black piece can be chosen
  EXPECT_TRUE(highlighted(1, 6, true));
}

TEST_F(Game, JoueDropsTheChosenPieceAndTheComputerMoves) {
  press(kDebut);
  ASSERT_TRUE(board_is(start_position()));
  square(1, 6);
  ASSERT_TRUE(highlighted(1, 6, true));
  press(kJoue);
  EXPECT_TRUE(highlighted(1, 6, false));
  EXPECT_TRUE(shows(1, 6, kCyan));
  EXPECT_TRUE(computer_answered());
}

// Joue, OK and a Restore that finds no file each end a capture sequence under way: the piece
// taken so far goes, from the screen and from the position (which a save then shows).
TEST_F(Game, EndingACaptureSequenceRemovesThePieceTakenSoFar) {
  const struct {
    const char* name;
    At command;
    bool computer_wins;  // after Joue, white's 34 takes black's last man
  } cases[] = {{"Joue", kJoue, true}, {"OK", kOk, false}, {"Restore", kRestore, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unlink(save_path().c_str());
    ASSERT_NO_FATAL_FAILURE(first_leg_of_two());
    press(c.command);
    EXPECT_TRUE(shows(4, 5, kBlack));
    if (c.computer_wins) {
      EXPECT_TRUE(message_is("La machine a gagn\xe9", kComputerWait));
      EXPECT_TRUE(shows(5, 4, kBlack));
      continue;
    }
    EXPECT_TRUE(shows(5, 4, kCyan));
    write_save(std::string(120, '-'));
    press(kSave);
    std::string saved;
    for (int tries = 0; tries < 250 && (saved = read_save())[0] == '-'; ++tries) usleep(20000);
    EXPECT_EQ(saved.substr(57, 3), "54D");   // the first white piece set up: slot 19
    EXPECT_EQ(saved.substr(117, 3), "45X");  // black's man, where its first leg ended
  }
}

}  // namespace
}  // namespace korvan::x11test
