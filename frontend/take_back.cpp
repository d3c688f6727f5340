/*
 * Keeps the ring of list pairs. store fills slots 0 to 9 in turn, then wraps to 0 and sets
 * flagbcl. recule steps back one slot.
 */
#include "frontend/take_back.h"

#include <cstring>

namespace korvan {

void TakeBackRing::Savepos(const BoardState& b) {
  // An out-of-range ctrpos writes nothing.
  if (ctrpos < 0 || ctrpos >= kRingSlots) return;
  std::memcpy(adr_blancsv + kRingSlotSize * ctrpos, b.adr_blanc, kRingSlotSize);
  std::memcpy(adr_noirsv + kRingSlotSize * ctrpos, b.adr_noir, kRingSlotSize);
}

void TakeBackRing::store(const BoardState& b) {
  if (ctrpos > kRingSlots - 1) {
    ctrpos = 0;
    flagbcl = 1;
  }
  Savepos(b);
  ++ctrpos;
}

void TakeBackRing::restart(const BoardState& b) {
  ctrpos = 0;
  flagbcl = 0;
  Savepos(b);
}

void TakeBackRing::recule(BoardState& b) {
  --ctrpos;
  // Before any wrap, stepping back from 0 stays at slot 0; after a wrap it goes to slot 9.
  if (ctrpos < 0) ctrpos = flagbcl == 1 ? kRingSlots - 1 : 0;
  const char* noir = adr_noirsv + kRingSlotSize * ctrpos;
  const char* blanc = adr_blancsv + kRingSlotSize * ctrpos;
  // A slot is written whole, both lists at once: an empty one was never written.
  if (noir[0] == '\0' || blanc[0] == '\0') return;
  std::memcpy(b.adr_noir, noir, kRingSlotSize);
  std::memcpy(b.adr_blanc, blanc, kRingSlotSize);
}

}  // namespace korvan
