// Set-up positions in which a flying king can take more than sixteen of the other side's twenty
// men, for the tests of every side of the program that follows a capture: the engine's
// generators, the computer's turn and the check of the human's legs.
#pragma once

#include <sstream>
#include <string>

namespace korvan::test {

struct LongCapture {
  const char* king;     // the king's square
  const char* men;      // the other side's twenty men
  int most;             // the pieces that the longest sequence takes
  const char* leg;      // where the first leg of the longest sequence lands
  const char* shorter;  // where a first leg lands that leads to 16 or more pieces, but fewer
};

constexpr LongCapture kLongCaptures[] = {
    {"69", "83 61 27 41 72 21 85 18 23 65 81 38 43 87 45 67 16 63 32 14", 17, "03", "96"},
    {"30", "16 38 72 58 27 78 14 81 76 34 18 61 56 12 54 32 83 36 67 85", 17, "96", "03"},
    {"30", "90 85 83 81 78 76 63 61 58 56 54 41 38 36 34 32 18 16 14 12", 19, "52", "03"},
};

// The position as test::from_squares reads it: the king first (slot 0 of its side), then the
// men in the order listed.  A white king among black men, or a black king among white men.
inline std::string long_capture(const LongCapture& c, bool white_king) {
  std::string out = (white_king ? "W" : "B") + std::string(c.king);
  std::istringstream men(c.men);
  for (std::string sq; men >> sq;) out += (white_king ? " b" : " w") + sq;
  return out;
}

}  // namespace korvan::test
