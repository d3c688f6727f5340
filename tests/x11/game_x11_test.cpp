// Playing the real program with the mouse: a move by two clicks and the computer's answer, a
// refused arrival, a capture entered leg by leg, problem set-up, the level cells, take-back and
// the save file, failing or not.  The board stays at its start scale 0.5.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "board/board_state.h"
#include "frontend/geometry.h"
#include "frontend/panel.h"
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
    return window_shows(
        win_,
        [&](const Image& img) {
          const std::string err = check_text(dpy_, img, 440, 41, text, kRed);
          return err.empty() ? err : "message \"" + text + "\": " + err;
        },
        wait);
  }
  // White's first move leaves row 3 for row 4.
  ::testing::AssertionResult computer_answered() {
    return window_shows(
        win_,
        [](const Image& img) {
          for (int col = 1; col < 10; col += 2)
            if (img.at(disc_centre(col), disc_centre(4)) == kMagenta) return std::string();
          return std::string("no white piece reached row 4");
        },
        kComputerWait);
  }
  std::string save_path() const { return korvan_.dir() + "/KORVAN.SVG"; }
  std::string read_save() const {
    std::ifstream in(save_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write_save(const std::string& bytes) const {
    std::ofstream(save_path(), std::ios::binary) << bytes;
  }
  // Save writes white's list and then black's, in two calls: a wait on the file's first bytes
  // can read it between them.  Polls until the file holds what a test reads; returns it as last
  // read.
  template <class Pred>
  std::string save_file_when(Pred holds) const {
    std::string saved = read_save();
    for (int tries = 0; tries < kWait * 50 && !holds(saved); ++tries) {
      usleep(20000);
      saved = read_save();
    }
    return saved;
  }
  ::testing::AssertionResult save_file_is(const std::string& bytes) const {
    const std::string saved = save_file_when([&](const std::string& s) { return s == bytes; });
    if (saved == bytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the save file holds \"" << saved << "\"";
  }
  // Saves over a file of 120 bytes that no list holds ('-' would be a white king's code in
  // slot 17) and returns it once both lists are written, or as it is when the wait runs out.
  std::string save_over_fill() {
    constexpr char kFill = '~';
    write_save(std::string(2 * kListChars, kFill));
    press(kSave);
    return save_file_when([&](const std::string& s) {
      return s.size() == 2 * kListChars && s.find(kFill) == std::string::npos;
    });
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
  // The strip holds no text at all.
  ::testing::AssertionResult strip_blank() {
    return window_shows(win_, [](const Image& img) {
      for (int y = kStripY; y < kStripY + kStripHeight; ++y)
        for (int x = kStripX; x < kStripX + kStripWidth; ++x)
          if (img.at(x, y) != kWhite) return std::string("the message strip is not blank");
      return std::string();
    });
  }
  // Returns once the program has handled every click made so far: a level cell clicked now
  // turns grey only after them.  Nothing else on the screen changes.
  ::testing::AssertionResult settled() {
    level_ = level_ == 2 ? 3 : 2;
    const int x = 441 + 28 * (level_ - 1) + 13;
    click(dpy_, win_, x, 135);
    if (wait_for_pixel(dpy_, win_, x, 125, kGrey, kWait)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "level " << level_ << " never turned grey";
  }
  int level_ = 1;
};

constexpr char kSaveFailed[] = "Ecriture impossible   ";
constexpr char kRestoreFailed[] = "Lecture impossible    ";

// How the save file is spoilt before the command.
enum class Spoilt {
  kMissing,
  // No write permission, which stops a restore as well (the file is opened for both).  Root
  // writes such a file all the same: there a directory of that name stands in, which nobody
  // can open for writing.
  kReadOnly,
  kDeviceFull,  // opens, but every write fails
  kTwoOnOneSquare,
  kShort,  // 100 of the 120 bytes
};

struct SpoiltCase {
  const char* name;
  At command;
  Spoilt spoilt;
  const char* message;
};

// A black man on 63 and a white one on 43, so that the start position, which the file holds
// where it can be read at all, shows on the board if a restore takes it.
TEST_F(Game, AFailedSaveOrRestoreSaysSoInTheStripAndKeepsThePosition) {
  const std::vector<ShownPiece> set_up = {{3, 6, kCyan, false}, {3, 4, kMagenta, false}};
  press(kPose);
  square(3, 6);
  square(3, 4, 3);
  press(kOk);
  ASSERT_TRUE(board_is(set_up));
  const std::string start_file = std::string(adr_blancini, 60) + std::string(adr_noirini, 60);
  const SpoiltCase cases[] = {
      {"save, missing", kSave, Spoilt::kMissing, kSaveFailed},
      {"save, read-only", kSave, Spoilt::kReadOnly, kSaveFailed},
      {"save, device full", kSave, Spoilt::kDeviceFull, kSaveFailed},
      {"restore, missing", kRestore, Spoilt::kMissing, kRestoreFailed},
      {"restore, read-only", kRestore, Spoilt::kReadOnly, kRestoreFailed},
      {"restore, two on one square", kRestore, Spoilt::kTwoOnOneSquare, kRestoreFailed},
      {"restore, short", kRestore, Spoilt::kShort, kRestoreFailed},
  };
  for (const SpoiltCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = save_path();
    bool directory = false;
    switch (c.spoilt) {
      case Spoilt::kMissing:
        break;
      case Spoilt::kReadOnly:
        write_save(start_file);
        chmod(path.c_str(), 0444);
        if (access(path.c_str(), W_OK) == 0) {
          std::remove(path.c_str());
          ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
          directory = true;
        }
        break;
      case Spoilt::kDeviceFull:
        ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
        break;
      case Spoilt::kTwoOnOneSquare:
        write_save(std::string(start_file).replace(60, 2, "92"));
        break;
      case Spoilt::kShort:
        write_save(start_file.substr(0, 100));
        break;
    }
    press(c.command);
    // Checked once every drawing of the command is done: the restore's redraw comes first.
    ASSERT_TRUE(settled());
    ASSERT_TRUE(message_is(c.message));
    EXPECT_TRUE(board_is(set_up));
    if (c.spoilt == Spoilt::kMissing) {
      EXPECT_NE(access(path.c_str(), F_OK), 0) << "the file was created";
      screenshot(win_, c.command.x == kSave.x ? "game_save_failed" : "game_restore_failed");
    }
    if (c.spoilt == Spoilt::kReadOnly && !directory) {
      EXPECT_EQ(read_save(), start_file);
    }
    // A take-back blanks the strip and keeps the position: slot 0 holds the set-up.
    press(kRecule);
    EXPECT_TRUE(strip_blank());
    EXPECT_TRUE(board_is(set_up));
    std::remove(path.c_str());  // a file, a link or the empty directory
  }
  // The turn was reset: the black man can be chosen.
  square(3, 6);
  EXPECT_TRUE(highlighted(3, 6, true));
}

TEST_F(Game, ASuccessfulSaveOrRestoreSaysNothingAndASaveTakesBackAFailure) {
  write_save("");
  press(kDebut);
  ASSERT_TRUE(board_is(start_position()));
  const std::string start_file = std::string(adr_blancini, 60) + std::string(adr_noirini, 60);
  press(kSave);
  ASSERT_TRUE(save_file_is(start_file));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(strip_blank());
  // Told that the save failed, the player makes the file and saves again.
  std::remove(save_path().c_str());
  press(kSave);
  ASSERT_TRUE(message_is(kSaveFailed));
  write_save("");
  press(kSave);
  EXPECT_TRUE(save_file_is(start_file));
  EXPECT_TRUE(strip_blank());
  // A restore brings back the saved position over another one, silently.
  press(kPose);
  square(1, 4);
  press(kOk);
  ASSERT_TRUE(board_is({{1, 4, kCyan, false}}));
  press(kRestore);
  EXPECT_TRUE(board_is(start_position()));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(strip_blank());
}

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
  ASSERT_TRUE(settled());
  EXPECT_TRUE(highlighted(1, 0, false));
}

// The computer's turn draws on without looking at the queue, into a window that is gone: that
// must not end the program with an X error before it reads the destruction.
TEST_F(Game, AWindowDestroyedDuringTheComputersTurnStillEndsTheProgramWithZero) {
  press(kDebut);
  ASSERT_TRUE(board_is(start_position()));
  square(1, 6);
  square(0, 5);
  ASSERT_TRUE(shows(0, 5, kCyan));  // the move is played: the computer's turn begins
  XDestroyWindow(dpy_, win_);
  XSync(dpy_, False);
  EXPECT_TRUE(ends_cleanly(kComputerWait, "still running without its window"));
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
  EXPECT_TRUE(save_file_is(expected));
  // Two black pieces on one square: refused, the position stays (looked at once the restore is
  // done: the board showed it before).
  std::string corrupt = expected;
  corrupt.replace(60, 2, "92");
  write_save(corrupt);
  press(kRestore);
  ASSERT_TRUE(settled());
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
    const std::string saved = save_over_fill();
    ASSERT_EQ(saved.size(), 120u);
    EXPECT_EQ(saved.substr(57, 3), "54D");   // the first white piece set up: slot 19
    EXPECT_EQ(saved.substr(117, 3), "45X");  // black's man, where its first leg ended
  }
}

}  // namespace
}  // namespace korvan::x11test
