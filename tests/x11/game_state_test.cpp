// The front end's game state without a display: the take-back ring, the save file and problem
// set-up.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/problem.h"
#include "frontend/save_file.h"
#include "frontend/take_back.h"

namespace korvan {
namespace {

std::string lists(const BoardState& b) {
  return std::string(b.adr_blanc, kListChars) + std::string(b.adr_noir, kListChars);
}

BoardState start() {
  BoardState b;
  std::memcpy(b.adr_blanc, adr_blancini, kListSize);
  std::memcpy(b.adr_noir, adr_noirini, kListSize);
  return b;
}

// Position k of a game, told apart by the digits of white slot 0 (the ring never looks).
BoardState position(int k) {
  BoardState b = start();
  b.adr_blanc[0] = static_cast<char>('0' + k % 10);
  b.adr_blanc[1] = static_cast<char>('0' + k / 10);
  return b;
}

TEST(TakeBackRing, StepsBackToSlotZeroAndStaysThereBeforeTheRingWraps) {
  TakeBackRing ring;
  BoardState game = position(0);
  ring.restart(game);
  for (int k = 0; k < 3; ++k) ring.store(position(k));  // moves 1 to 3, the first from slot 0
  EXPECT_EQ(ring.ctrpos, 3);
  for (int k : {2, 1, 0, 0}) {
    ring.recule(game);
    EXPECT_EQ(lists(game), lists(position(k)));
    EXPECT_EQ(ring.ctrpos, k);
  }
}

TEST(TakeBackRing, TheEleventhMoveWrapsAndTheWalkBackIsCircular) {
  TakeBackRing ring;
  ring.restart(position(0));
  for (int k = 0; k < 10; ++k) ring.store(position(k));
  EXPECT_EQ(ring.ctrpos, 10);
  EXPECT_EQ(ring.flagbcl, 0);
  ring.store(position(10));  // into slot 0
  EXPECT_EQ(ring.ctrpos, 1);
  EXPECT_EQ(ring.flagbcl, 1);
  BoardState game;
  // Slot 0 (the newest), then 9, 8 ... 1, then slot 0 again.
  for (int k : {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 10}) {
    ring.recule(game);
    EXPECT_EQ(lists(game), lists(position(k))) << k;
  }
}

TEST(TakeBackRing, BeforeAnythingIsStoredTheListsStay) {
  TakeBackRing ring;
  BoardState game = position(4);
  ring.recule(game);
  EXPECT_EQ(lists(game), lists(position(4)));
}

// Each test runs in a directory of its own, where the save file may or may not exist.
class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/korvan-save-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    unlink(kSaveFile);
    if (old_ != nullptr && chdir(old_) != 0) ADD_FAILURE() << "cannot go back";
    free(old_);
    rmdir(dir_.c_str());
  }
  static void write_file(const std::string& bytes) {
    std::ofstream(kSaveFile, std::ios::binary) << bytes;
  }
  static std::string read_file() {
    std::ifstream in(kSaveFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
  char* old_ = nullptr;
};

TEST_F(SaveFile, AMissingFileFailsAndIsNotCreated) {
  BoardState game = position(3);
  EXPECT_EQ(storload('w', game), kStoreFailed);
  EXPECT_EQ(access(kSaveFile, F_OK), -1);
  EXPECT_EQ(storload('r', game), kStoreFailed);
  EXPECT_EQ(lists(game), lists(position(3)));
  EXPECT_EQ(storload('x', game), kStoreDone);
}

TEST_F(SaveFile, ASavedPositionComesBackByteForByteAndTheRestOfTheFileStays) {
  const std::string tail(80, '#');
  write_file(std::string(120, '-') + tail);
  BoardState saved = start();
  std::memcpy(saved.adr_blanc, "41", 2);  // white's first man has moved
  saved.adr_blanc[5] = kEmptyCode;        // a taken piece: stale digits, code 'D'
  std::memcpy(saved.adr_noir + 3, "  D", 3);
  saved.adr_noir[59] = 'l';  // slot 19 crowned: code 108
  EXPECT_EQ(storload('w', saved), kStoreDone);
  EXPECT_EQ(read_file(), lists(saved) + tail);
  BoardState game = position(0);
  EXPECT_EQ(storload('r', game), kStoreDone);
  EXPECT_EQ(lists(game), lists(saved));
  EXPECT_EQ(game.adr_blanc[kListChars], '\0');
  EXPECT_EQ(game.adr_noir[kListChars], '\0');
}

TEST_F(SaveFile, AFileThatIsNoPositionIsRefusedAndTheGameUnchanged) {
  const std::string good = lists(start());
  write_file(good);
  BoardState accepted = position(5);
  ASSERT_EQ(storload('r', accepted), kStoreDone);  // each case below breaks one thing of it
  struct Case {
    const char* why;
    int offset;
    std::string bytes;
  } cases[] = {
      {"shorter than 120 bytes", -1, ""},
      {"a square that is not two digits", 0, "x1"},
      {"a light square", 0, "00"},
      {"a square off the board", 60, "9:"},
      {"a code of another slot", 2, "1"},
      {"a black code in the white list", 2, "Y"},
      {"the pending mark in the white list", 2, "E"},
      {"a white code in the black list", 62, "0"},
      {"two white pieces on one square", 3, "01"},
      {"a white and a black piece on one square", 60, "01"},
      {"an empty entry whose square is two NULs", 0, std::string("\0\0D", 3)},
      {"an empty entry whose square is letters", 63, "ab" + std::string(1, kEmptyCode)},
      {"an empty entry whose square is half blank", 0, " 1" + std::string(1, kEmptyCode)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string bytes = good;
    if (c.offset < 0)
      bytes.resize(100);
    else
      bytes.replace(c.offset, c.bytes.size(), c.bytes);
    write_file(bytes);
    BoardState game = position(5);
    EXPECT_EQ(storload('r', game), kStoreFailed);
    EXPECT_EQ(lists(game), lists(position(5)));
  }
}

TEST_F(SaveFile, EmptyEntriesOfASetUpAreAccepted) {
  std::string bytes = std::string(tabvid, 60) + std::string(tabvid, 60);
  bytes.replace(57, 3, "94/");  // a white king in slot 19
  write_file(bytes);
  BoardState game = position(0);
  EXPECT_EQ(storload('r', game), kStoreDone);
  EXPECT_EQ(lists(game), bytes);
}

// The real calls, with one way of going wrong at a time that a real file cannot be made to show
// at will: a close() that fails after the data went through, a read or write that fails part
// way, and calls that move a few bytes at a time (which is no failure).
enum class Fault { kCloseFails, kSecondCallFails, kSevenBytesACall };
Fault fault;
int calls;

// How many of n bytes the next read or write may move; -1 when it is to fail.
ssize_t allowed(size_t n) {
  ++calls;
  switch (fault) {
    case Fault::kSecondCallFails:
      if (calls == 2) {
        errno = EIO;
        return -1;
      }
      return static_cast<ssize_t>(std::min<size_t>(n, kListChars));
    case Fault::kSevenBytesACall:
      return static_cast<ssize_t>(std::min<size_t>(n, 7));
    case Fault::kCloseFails:
      break;
  }
  return static_cast<ssize_t>(n);
}

const FileCalls kFaultyCalls = {
    kPosixFileCalls.open,
    [](int fd, void* buf, size_t n) {
      const ssize_t k = allowed(n);
      return k < 0 ? k : ::read(fd, buf, static_cast<size_t>(k));
    },
    [](int fd, const void* buf, size_t n) {
      const ssize_t k = allowed(n);
      return k < 0 ? k : ::write(fd, buf, static_cast<size_t>(k));
    },
    [](int fd) {
      const int r = ::close(fd);  // the descriptor is gone either way, as after a real failure
      if (fault != Fault::kCloseFails) return r;
      errno = EIO;
      return -1;
    },
};

TEST_F(SaveFile, OnlyAWholeReadAndCloseChangeTheListsAndAnyFailureIsReported) {
  BoardState saved = start();
  std::memcpy(saved.adr_blanc, "41", 2);
  const std::string other = std::string(120, '-');
  struct Case {
    const char* why;
    char ch;
    Fault fault;
    int result;
  } cases[] = {
      {"restore, close fails after a good read", 'r', Fault::kCloseFails, kStoreFailed},
      {"restore, read fails after the white list", 'r', Fault::kSecondCallFails, kStoreFailed},
      {"restore, seven bytes a read", 'r', Fault::kSevenBytesACall, kStoreDone},
      {"save, close fails after a good write", 'w', Fault::kCloseFails, kStoreFailed},
      {"save, write fails after the white list", 'w', Fault::kSecondCallFails, kStoreFailed},
      {"save, seven bytes a write", 'w', Fault::kSevenBytesACall, kStoreDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fault = c.fault;
    calls = 0;
    write_file(c.ch == 'r' ? lists(saved) : other);
    BoardState game = c.ch == 'r' ? position(5) : saved;
    EXPECT_EQ(storload(c.ch, game, kFaultyCalls), c.result);
    if (c.ch == 'r') {
      EXPECT_EQ(lists(game), lists(c.result == kStoreDone ? saved : position(5)));
    } else if (c.result == kStoreDone) {
      EXPECT_EQ(read_file(), lists(saved));
    }
    EXPECT_GT(calls, 0) << "the faulty calls were not used";
  }
}

class ProblemSetUp : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void reset() {
    b_.raz_damier();
    std::memcpy(b_.adr_blanc, tabvid, kListSize);
    std::memcpy(b_.adr_noir, tabvid, kListSize);
  }
  int at(const char* sq) const { return b_.tab_pion[sq_index(sq)]; }
  std::string black(int slot) const { return std::string(b_.adr_noir + 3 * slot, 3); }
  std::string white(int slot) const { return std::string(b_.adr_blanc + 3 * slot, 3); }
  BoardState b_;
};

TEST_F(ProblemSetUp, EachButtonCyclesItsSidesPiecesOnASquare) {
  struct Case {
    const char* square;
    char side;
    std::vector<int> codes;  // what stands on the square after each click
  } cases[] = {
      {"54", 'D', {'X', 108, kEmpty, 'X'}},
      {"05", 'D', {108, kEmpty}},  // black's crowning row
      {"54", 'G', {'C', '/', kEmpty}},
      {"94", 'G', {'/', kEmpty}},  // white's crowning row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.square) + c.side);
    reset();
    for (int code : c.codes) {
      EXPECT_EQ(Problem(b_, c.square, c.side), 0);
      EXPECT_EQ(at(c.square), code);
    }
  }
}

TEST_F(ProblemSetUp, AClickOfOneSideReplacesAPieceOfTheOther) {
  Problem(b_, "54", 'D');
  Problem(b_, "54", 'G');
  EXPECT_EQ(at("54"), 'C');
  EXPECT_EQ(black(19), "  D");
  EXPECT_EQ(white(19), "54C");
  Problem(b_, "94", 'D');
  Problem(b_, "94", 'G');  // a white king on row 9
  EXPECT_EQ(at("94"), '.');
  EXPECT_EQ(white(18), "94.");
}

TEST_F(ProblemSetUp, SlotsAreHandedOutFromTheTopAndTwentyIsTheLimit) {
  Problem(b_, "61", 'D');
  Problem(b_, "63", 'D');
  EXPECT_EQ(black(19), "61X");
  EXPECT_EQ(black(18), "63W");
  Problem(b_, "61", 'D');
  Problem(b_, "61", 'D');  // removed: slot 19 is free again
  Problem(b_, "65", 'D');
  EXPECT_EQ(black(19), "65X");
  reset();
  int placed = 0;
  for (int row = 1; row < 9 && placed < kSlots; ++row)
    for (int col = (row + 1) % 2; col < 10 && placed < kSlots; col += 2, ++placed) {
      const char sq[3] = {static_cast<char>('0' + row), static_cast<char>('0' + col), '\0'};
      Problem(b_, sq, 'D');
    }
  Problem(b_, "90", 'G');
  const BoardState full = b_;
  for (const char* sq : {"72", "90"}) {  // an empty square, a white piece
    Problem(b_, sq, 'D');
    EXPECT_EQ(std::memcmp(b_.tab_pion, full.tab_pion, sizeof full.tab_pion), 0) << sq;
    EXPECT_EQ(lists(b_), lists(full)) << sq;
  }
  Problem(b_, "10", 'D');  // a black piece still crowns
  EXPECT_EQ(at("10"), 108);
}

}  // namespace
}  // namespace korvan
