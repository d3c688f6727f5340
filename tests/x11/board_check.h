// Checks a picture of the main window against the screen model: frame, light and dark squares,
// and for each piece its disc's and king mark's exact boxes.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "tests/x11/x11_harness.h"

namespace korvan::x11test {

struct ShownPiece {
  int column, row;
  Rgb colour;
  bool king;
};

// Empty when the picture (of the window from its (0, 0)) shows, pixel for pixel, the board at
// this scale with these pieces; else the first difference.
std::string check_board(Display* dpy, const Image& img, float coef,
                        const std::vector<ShownPiece>& pieces);

// The men of the start position.
std::vector<ShownPiece> start_position();

// Empty when every non-blank character of text, drawn with the font at (x, baseline) of the
// picture, shows exactly the font's glyph (ink in that colour, the rest of its cell not).
std::string check_text(Display* dpy, const Image& img, int x, int baseline, const std::string& text,
                       Rgb ink = kBlack);

// Whether any black pixel lies in the band of a text line of `length` cells.
bool has_ink(const Image& img, int x, int baseline, int length);

}  // namespace korvan::x11test
