// Candidate pieces: the pieces of one side that deserve a move generator.  The compulsory
// capture is applied piece by piece here: as soon as one examined piece can capture, only the
// capturing pieces are listed.  The probing is that of the generators' first capture level, so a
// piece listed as capturing yields captures and a piece listed as able to move yields a move.
// Both are read off the occupancy sets that the move application keeps: the men's probes of a
// whole side are a few shifts, a king's four rays a walk over the empty squares.
#include "engine/engine_instance.h"

namespace korvan {
namespace {

struct WhiteCandidates {
  static Bits own(const Occupancy& occ) { return occ.white; }
  static Bits enemies(const Occupancy& occ) { return occ.black; }
  static constexpr int kLeft = 1, kRight = 2;  // the forward directions
  static int slot(int code) { return white_slot(code); }
};

struct BlackCandidates {
  static Bits own(const Occupancy& occ) { return occ.black; }
  static Bits enemies(const Occupancy& occ) { return occ.white; }
  static constexpr int kLeft = 3, kRight = 4;
  static int slot(int code) { return black_slot(code); }
};

// The squares from which a man of the side would capture, and those from which it would step,
// whoever stands there: the men's probes of the whole board at once.
struct ManReach {
  Bits capture;
  Bits step;
};

template <class Side>
ManReach man_reach(const Occupancy& occ) {
  const Bits empty = occ.empty();
  const Bits enemy = Side::enemies(occ);
  const Bits capture = (from_squares<1>(enemy) & from_squares<1, 2>(empty)) |
                       (from_squares<2>(enemy) & from_squares<2, 2>(empty)) |
                       (from_squares<3>(enemy) & from_squares<3, 2>(empty)) |
                       (from_squares<4>(enemy) & from_squares<4, 2>(empty));
  return {capture, from_squares<Side::kLeft>(empty) | from_squares<Side::kRight>(empty)};
}

// The empty squares a king slides over in direction D.
template <int D>
Bits slide(Bits king, Bits empty) {
  Bits squares = 0;
  for (Bits b = to_squares<D>(king) & empty; b != 0; b = to_squares<D>(b) & empty) squares |= b;
  return squares;
}

// One direction of a flying king: 9 it can capture there (the first piece past its slide is
// an enemy with an empty square behind it), 1 it can slide there, 0 neither.
template <int D>
int king_ray(Bits king, Bits empty, Bits enemy) {
  const Bits slid = slide<D>(king, empty);
  const Bits first_piece = to_squares<D>(slid | king) & ~slid;
  if (to_squares<D>(first_piece & enemy) & empty) return kTestCapture;
  return slid != 0 ? kTestMove : kTestNothing;
}

template <class Side>
int king_mobility(const Occupancy& occ, Bits king) {
  const Bits empty = occ.empty(), enemy = Side::enemies(occ);
  const int r1 = king_ray<1>(king, empty, enemy);
  if (r1 == kTestCapture) return kTestCapture;
  const int r2 = king_ray<2>(king, empty, enemy);
  if (r2 == kTestCapture) return kTestCapture;
  const int r3 = king_ray<3>(king, empty, enemy);
  if (r3 == kTestCapture) return kTestCapture;
  const int r4 = king_ray<4>(king, empty, enemy);
  if (r4 == kTestCapture) return kTestCapture;
  return r1 | r2 | r3 | r4;
}

// The slots of the side's pieces standing on the squares of bits, as a mask of slot bits.  A
// board whose codes are not piece codes (a zero board) yields bits past the 20 slots, which the
// callers mask off, never a shift out of range.
template <class Side>
std::uint32_t slots_of(const int* board, Bits bits) {
  std::uint32_t slots = 0;
  for (; bits != 0; bits &= bits - 1) {
    const int code = board[kBitOf.square[__builtin_ctzll(bits)]];
    slots |= std::uint32_t{1} << (Side::slot(code) & 31);
  }
  return slots;
}

constexpr std::uint32_t kAllSlots = (std::uint32_t{1} << kSlots) - 1;

std::uint32_t slot_range(int first, int limit, int step) {
  if (first == 0 && limit == kSlots && step == 1) return kAllSlots;
  std::uint32_t slots = 0;
  for (int s = first; s < limit; s += step) slots |= std::uint32_t{1} << s;
  return slots;
}

// The squares of the side's pieces that can capture and of those that can only move.
struct Mobile {
  Bits capturing;
  Bits moving;
};

template <class Side>
Mobile mobile(const Occupancy& occ) {
  const Bits own = Side::own(occ);
  const ManReach reach = man_reach<Side>(occ);
  const Bits men = own & ~occ.kings;
  Mobile m = {men & reach.capture, men & reach.step};
  for (Bits kings = own & occ.kings; kings != 0; kings &= kings - 1) {
    const Bits king = kings & -kings;
    const int can = king_mobility<Side>(occ, king);
    if (can == kTestCapture) m.capturing |= king;
    if (can == kTestMove) m.moving |= king;
  }
  return m;
}

// The slots of a slot mask, in slot order.
int list_slots(std::uint32_t slots, int* list) {
  int count = 0;
  for (; slots != 0; slots &= slots - 1) list[count++] = __builtin_ctz(slots);
  return count;
}

// The side's pieces among the slots of `allowed` that can capture, in slot order, or when none
// can, those that can move.
template <class Side>
int candidates(const int* board, const Occupancy& occ, int* list, std::uint32_t allowed) {
  const Mobile m = mobile<Side>(occ);
  std::uint32_t slots = slots_of<Side>(board, m.capturing) & allowed;
  if (slots == 0) slots = slots_of<Side>(board, m.moving) & allowed;
  return list_slots(slots, list);
}

// The rows the generators give the side's pieces when none can capture: one for each forward
// step of a man, one for each square of a king's slides.
template <class Side>
int plain_rows(const Occupancy& occ) {
  const Bits empty = occ.empty();
  const Bits men = Side::own(occ) & ~occ.kings;
  int rows = count_squares(men & from_squares<Side::kLeft>(empty)) +
             count_squares(men & from_squares<Side::kRight>(empty));
  for (Bits kings = Side::own(occ) & occ.kings; kings != 0; kings &= kings - 1) {
    const Bits king = kings & -kings;
    rows += count_squares(slide<1>(king, empty) | slide<2>(king, empty) | slide<3>(king, empty) |
                          slide<4>(king, empty));
  }
  return rows;
}

}  // namespace

EngineInstance::Outlook EngineInstance::outlook(bool white) {
  sync_occupancy();
  const Mobile m = white ? mobile<WhiteCandidates>(occ_) : mobile<BlackCandidates>(occ_);
  const Bits row_before_far = white ? kRows.row[8] : kRows.row[1];
  return {m.capturing != 0, m.moving != 0, (m.moving & ~occ_.kings & row_before_far) != 0,
          m.capturing};
}

int EngineInstance::capturing_candidates(bool white, Bits capturing, int* list) const {
  const std::uint32_t slots = white ? slots_of<WhiteCandidates>(tab_pion, capturing)
                                    : slots_of<BlackCandidates>(tab_pion, capturing);
  return list_slots(slots & kAllSlots, list);
}

int EngineInstance::plain_row_count(bool white) const {
  return white ? plain_rows<WhiteCandidates>(occ_) : plain_rows<BlackCandidates>(occ_);
}

int EngineInstance::chkprise(int* list, int first, int limit, int step) {
  sync_occupancy();
  return candidates<WhiteCandidates>(tab_pion, occ_, list, slot_range(first, limit, step));
}

int EngineInstance::chkprisn(int* list) {
  sync_occupancy();
  return candidates<BlackCandidates>(tab_pion, occ_, list, kAllSlots);
}

}  // namespace korvan
