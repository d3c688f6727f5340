// Where the board's squares and pieces lie on the screen for a given scale, and the scale that a
// window size gives.  Pure arithmetic, no display: the drawing code, the machine's animation and
// the tests all take their numbers from here.
//
// The arithmetic is single precision, one operation at a time, truncated toward zero at the end;
// a square or disc a pixel off shows as a seam between the board and its pieces, so the order of
// the operations is kept exactly.
#pragma once

namespace korvan {

constexpr int kBoardOrigin = 30;    // the board's top-left corner in the main window
constexpr int kSquareUnit = 38;     // a square's side at scale 1
constexpr int kBoardUnit = 380;     // the board's side at scale 1
constexpr int kFrameUnit = 381;     // the outline around it
constexpr int kDiscUnit = 32;       // a piece's diameter at scale 1
constexpr float kDiscInset = 3.0f;  // its offset into the square
constexpr int kKingUnit = 10;       // the king mark's diameter at scale 1
constexpr float kKingInset = 14.0f;

constexpr float kStartCoef = 0.5f;  // before the first ConfigureNotify
constexpr float kMinCoef = 0.3f;
constexpr float kMaxCoef = 1.0f;
constexpr int kDesignWidth = 640;  // the window size at which the board has scale 1
constexpr int kDesignHeight = 480;

inline int trunc_to_int(float v) {
  return static_cast<int>(v);
}

// Left x of column k, or top y of row k (0 .. 9).
inline int square_origin(float coef, int k) {
  return trunc_to_int(coef * static_cast<float>(kSquareUnit * k) + kBoardOrigin);
}
inline int square_side(float coef) {
  return trunc_to_int(kSquareUnit * coef);
}

// The box of a piece's disc on column or row k.
inline int disc_origin(float coef, int k) {
  const float inset = kDiscInset * coef + kBoardOrigin;
  return trunc_to_int(inset + coef * static_cast<float>(kSquareUnit * k));
}
inline int disc_size(float coef) {
  return trunc_to_int(kDiscUnit * coef);
}

// The box of the red mark inside a king's disc.
inline int king_origin(float coef, int k) {
  const float inset = kKingInset * coef + kBoardOrigin;
  return trunc_to_int(inset + coef * static_cast<float>(kSquareUnit * k));
}
inline int king_size(float coef) {
  return trunc_to_int(kKingUnit * coef);
}

inline int board_side(float coef) {
  return trunc_to_int(kBoardUnit * coef);
}
inline int frame_side(float coef) {
  return trunc_to_int(kFrameUnit * coef);
}

// The scale for a window of this size: the smaller ratio to 640 x 480, held within 0.3 .. 1.0.
inline float coef_for_size(int width, int height) {
  const float ratio_largeur = static_cast<float>(width) / static_cast<float>(kDesignWidth);
  const float ratio_hauteur = static_cast<float>(height) / static_cast<float>(kDesignHeight);
  float coef = ratio_largeur < ratio_hauteur ? ratio_largeur : ratio_hauteur;
  if (coef > kMaxCoef)
    coef = kMaxCoef;
  else if (coef < kMinCoef)
    coef = kMinCoef;
  return coef;
}

// Whether a piece-list entry names a square of the board by two digits.  Entries come from
// outside the drawing code (a save file, a take-back slot), so they are checked before use.
inline bool entry_names_square(const char* entry) {
  return entry[0] >= '0' && entry[0] <= '9' && entry[1] >= '0' && entry[1] <= '9';
}

// A colour the server could not give is drawn with whichever of black and white lies nearer
// (by distance in RGB): true for white.
inline bool nearer_to_white(unsigned red, unsigned green, unsigned blue) {
  constexpr unsigned long kFull = 65535;
  return 2ul * (red + green + blue) >= 3ul * kFull;
}

}  // namespace korvan
