// The save file "KORVAN.SVG" of the current directory: the white list's 60 characters, then the
// black list's, nothing else.  The file is never created nor truncated: it must exist.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "board/board_state.h"

namespace korvan {

constexpr char kSaveFile[] = "KORVAN.SVG";
constexpr int kStoreDone = 0;
constexpr int kStoreFailed = 8;

// The system calls the save file goes through, so that tests can make one of them fail (a
// close() that fails cannot be had from a real file at will).
struct FileCalls {
  int (*open)(const char* path, int flags);
  ssize_t (*read)(int fd, void* buf, std::size_t n);
  ssize_t (*write)(int fd, const void* buf, std::size_t n);
  int (*close)(int fd);
};
extern const FileCalls kPosixFileCalls;

// 'w' writes both lists into the file, 'r' reads them back; any other character does nothing.
// kStoreFailed when the file cannot be opened, read or written whole, or closed, or when what
// it holds is not a position.  A restore that fails leaves the lists as they were.
int storload(char ch, BoardState& b, const FileCalls& io = kPosixFileCalls);

// Whether 60 + 60 characters form a position: every entry whose code is not 'D' names a dark
// square by two digits and carries a code of its side that fits its slot, and no two pieces
// stand on one square.
bool save_lists_valid(const char* white, const char* black);

}  // namespace korvan
