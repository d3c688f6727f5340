#include "frontend/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace korvan {

namespace {

constexpr int kFileChars = 2 * kListChars;

// Transfers exactly n bytes, whatever the system hands over per call.
template <typename Io, typename Buf>
bool transfer_all(Io io, int fd, Buf buf, int n) {
  int done = 0;
  while (done < n) {
    const ssize_t got = io(fd, buf + done, static_cast<size_t>(n - done));
    if (got <= 0) return false;
    done += static_cast<int>(got);
  }
  return true;
}

bool write_lists(const FileCalls& io, int fd, const BoardState& b) {
  return transfer_all(io.write, fd, b.adr_blanc, kListChars) &&
         transfer_all(io.write, fd, b.adr_noir, kListChars);
}

// The lists change only once the file is read whole and closed, and holds a position: a
// failure that the strip reports must leave the game as it was.
int load_lists(const FileCalls& io, int fd, BoardState& b) {
  char buf[kFileChars];
  const bool whole = transfer_all(io.read, fd, buf, kFileChars);
  const bool closed = io.close(fd) == 0;
  if (!whole || !closed || !save_lists_valid(buf, buf + kListChars)) return kStoreFailed;
  std::memcpy(b.adr_blanc, buf, kListChars);
  std::memcpy(b.adr_noir, buf + kListChars, kListChars);
  return kStoreDone;
}

int store_lists(const FileCalls& io, int fd, const BoardState& b) {
  const bool written = write_lists(io, fd, b);
  const bool closed = io.close(fd) == 0;
  return written && closed ? kStoreDone : kStoreFailed;
}

bool code_fits(int code, int slot, bool white) {
  return white ? code == kWhiteManBase + slot || code == kWhiteKingBase + slot
               : code == kBlackManBase + slot || code == kBlackKingBase + slot;
}

// An empty entry's square is never read, but it is kept as it is: the digits where its piece
// was taken, or two blanks after a set-up.  Anything else (NULs above all, which the take-back
// ring reads as a slot never written) is no list this program wrote.
bool empty_square_valid(const char* e) {
  return is_square_text(e) || (e[0] == ' ' && e[1] == ' ');
}

bool list_valid(const char* list, bool white, bool taken[100]) {
  for (int s = 0; s < kSlots; ++s) {
    const char* e = list + 3 * s;
    if (e[2] == kEmptyCode) {
      if (!empty_square_valid(e)) return false;
      continue;
    }
    if (!is_square_text(e) || (sq_row(e) + sq_col(e)) % 2 == 0) return false;
    if (!code_fits(static_cast<unsigned char>(e[2]), s, white)) return false;
    if (taken[sq_index(e)]) return false;
    taken[sq_index(e)] = true;
  }
  return true;
}

}  // namespace

const FileCalls kPosixFileCalls = {
    [](const char* path, int flags) { return ::open(path, flags); },
    ::read,
    ::write,
    ::close,
};

bool save_lists_valid(const char* white, const char* black) {
  bool taken[100] = {};
  return list_valid(white, true, taken) && list_valid(black, false, taken);
}

int storload(char ch, BoardState& b, const FileCalls& io) {
  if (ch != 'w' && ch != 'r') return kStoreDone;
  // Read and write, never create nor truncate: a restore too needs a writable file.
  const int fd = io.open(kSaveFile, O_RDWR);
  if (fd < 0) return kStoreFailed;
  return ch == 'w' ? store_lists(io, fd, b) : load_lists(io, fd, b);
}

}  // namespace korvan
