// The take-back ring: the positions before the human's last ten moves, in memory.  A position is
// the pair of piece lists; the board is always rebuilt from them.
#pragma once

#include "board/board_state.h"

namespace korvan {

constexpr int kRingSlots = 10;
constexpr int kRingSlotSize = kListChars + 1;  // a list's 60 characters and its NUL

struct TakeBackRing {
  char adr_blancsv[kRingSlots * kRingSlotSize] = {};
  char adr_noirsv[kRingSlots * kRingSlotSize] = {};
  int ctrpos = 0;   // the slot the next position goes to; after a take-back, the slot restored
  int flagbcl = 0;  // 1 once the ring has wrapped

  // Copies both lists into slot ctrpos.
  void Savepos(const BoardState& b);
  // The position before the first leg of a human move: into the next slot, wrapping after 10.
  void store(const BoardState& b);
  // A new history (new game, set-up game, restore): the ring reset, the lists into slot 0.
  void restart(const BoardState& b);
  // One step back: the slot before ctrpos replaces both lists.  Before anything was stored the
  // slot is empty and the lists stay as they are.
  void recule(BoardState& b);
};

}  // namespace korvan
