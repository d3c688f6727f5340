/*
 * Checks grabbed pictures of the window against the screen model. check_board rebuilds, pixel by
 * pixel, the colour the model gives each point (frame, dark and light squares, each piece's disc
 * and king mark) and reports the first pixel that differs. Circle shapes are not computed here:
 * CircleMask has the server rasterise a filled arc of the same size off screen and records which
 * pixels it covered, so only the circle's position is checked. check_text compares each character
 * cell with a reference rendering of the same font, and has_ink only looks for any black in a text
 * band.
 */
#include "tests/x11/board_check.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <sstream>

#include "frontend/geometry.h"

namespace korvan::x11test {

namespace {

// check_text and has_ink lay out characters on this fixed cell: character c starts at c*kCell, and
// a line's band runs from kAscent above the baseline to kDescent below it.
constexpr int kCell = 7;     // the font's cell width
constexpr int kAscent = 12;  // and its ascent and descent, as "7x14bold" has them
constexpr int kDescent = 2;

// The box is half-open: x .. x+size-1 on each axis.
struct Box {
  int x, y, size;
  bool contains(int px, int py) const {
    return px >= x && px < x + size && py >= y && py < y + size;
  }
};

// The frame is a one-pixel line just outside kBoardOrigin and at kBoardOrigin-1+frame. In row i
// the dark squares start at column (i+1)%2, so row 0 has them on columns 1, 3 ... 9. Frame and
// dark squares are black.
Rgb board_colour(float coef, int x, int y) {
  const int frame = frame_side(coef);
  const int last = kBoardOrigin - 1 + frame;
  if (x == kBoardOrigin - 1 || y == kBoardOrigin - 1 || x == last || y == last) return kBlack;
  const int side = square_side(coef);
  for (int i = 0; i < 10; ++i)
    for (int j = (i + 1) % 2; j < 10; j += 2)
      if (Box{square_origin(coef, j), square_origin(coef, i), side}.contains(x, y)) return kBlack;
  // Squares are laid out independently of the background, so at some scales a row of pixels
  // falls outside both; the server cleared it to white.
  return x < kBoardOrigin + board_side(coef) && y < kBoardOrigin + board_side(coef) ? kYellow
                                                                                    : kWhite;
}

std::string where(int x, int y, Rgb got, Rgb want) {
  std::ostringstream os;
  os << "pixel (" << x << ", " << y << ") is " << to_string(got) << ", expected "
     << to_string(want);
  return os.str();
}

// Which pixels the server fills for a filled circle of this diameter, rendered here with the
// same call: how a circle is rasterised is the server's business, where it lies the program's.
class CircleMask {
 public:
  // The pixmap is size+3 wide and the arc is drawn at (1, 1), leaving a margin on every side. The
  // pixmap is filled black, the arc drawn in white, and any pixel read back as nonzero counts as
  // covered.
  CircleMask(Display* dpy, int size) : size_(size), span_(size + 3), on_(span_ * span_) {
    const int screen = DefaultScreen(dpy);
    const Pixmap pm =
        XCreatePixmap(dpy, RootWindow(dpy, screen), span_, span_, DefaultDepth(dpy, screen));
    GC gc = XCreateGC(dpy, pm, 0, nullptr);
    XSetForeground(dpy, gc, BlackPixel(dpy, screen));
    XFillRectangle(dpy, pm, gc, 0, 0, span_, span_);
    XSetForeground(dpy, gc, WhitePixel(dpy, screen));
    XFillArc(dpy, pm, gc, 1, 1, size, size, 0, 360 * 64);
    // If the image cannot be read, on_ keeps its all-false start and the mask covers nothing.
    if (XImage* xi = XGetImage(dpy, pm, 0, 0, span_, span_, AllPlanes, ZPixmap)) {
      for (int y = 0; y < span_; ++y)
        for (int x = 0; x < span_; ++x) on_[y * span_ + x] = XGetPixel(xi, x, y) != 0;
      XDestroyImage(xi);
    }
    XFreeGC(dpy, gc);
    XFreePixmap(dpy, pm);
  }
  // Whether the circle whose box starts at (bx, by) covers (x, y).
  bool covers(int bx, int by, int x, int y) const {
    // The +1 undoes the (1, 1) offset at which the arc was drawn; a point outside the span is
    // never covered.
    const int dx = x - bx + 1, dy = y - by + 1;
    return dx >= 0 && dy >= 0 && dx < span_ && dy < span_ && on_[dy * span_ + dx];
  }
  int size() const { return size_; }

 private:
  int size_, span_;
  std::vector<bool> on_;
};

// The box origins of each piece's disc and king mark, computed once before the pixel scan.
struct PieceShape {
  ShownPiece piece;
  int disc_x, disc_y, king_x, king_y;
};

// The colour that the model gives the pixel, pieces included.
Rgb expected(float coef, const std::vector<PieceShape>& shapes, const CircleMask& disc,
             const CircleMask& king, int x, int y) {
  // Pieces are tried in order and the first shape covering the pixel wins; the king mark is tested
  // before the disc so its red shows over the disc's colour.
  for (const PieceShape& s : shapes) {
    if (s.piece.king && king.covers(s.king_x, s.king_y, x, y)) return kRed;
    if (disc.covers(s.disc_x, s.disc_y, x, y)) return s.piece.colour;
  }
  return board_colour(coef, x, y);
}

}  // namespace

std::string check_board(Display* dpy, const Image& img, float coef,
                        const std::vector<ShownPiece>& pieces) {
  // The scan covers the frame too, from kBoardOrigin-1 up to but excluding end, row by row; the
  // picture must reach at least that far.
  const int end = kBoardOrigin + frame_side(coef);
  if (img.width() < end || img.height() < end) return "picture too small";
  const CircleMask disc(dpy, disc_size(coef)), king(dpy, king_size(coef));
  std::vector<PieceShape> shapes;
  for (const ShownPiece& p : pieces)
    shapes.push_back({p, disc_origin(coef, p.column), disc_origin(coef, p.row),
                      king_origin(coef, p.column), king_origin(coef, p.row)});
  for (int y = kBoardOrigin - 1; y < end; ++y)
    for (int x = kBoardOrigin - 1; x < end; ++x) {
      const Rgb want = expected(coef, shapes, disc, king, x, y);
      if (img.at(x, y) != want) return where(x, y, img.at(x, y), want);
    }
  return "";
}

// Rows 0 to 3 hold the magenta men, rows 6 to 9 the cyan ones, rows 4 and 5 stay empty; five dark
// squares a row gives 20 a side.
std::vector<ShownPiece> start_position() {
  std::vector<ShownPiece> v;
  for (int row = 0; row < 10; ++row) {
    if (row == 4 || row == 5) continue;
    for (int col = (row + 1) % 2; col < 10; col += 2)
      v.push_back({col, row, row < 4 ? kMagenta : kCyan, false});
  }
  return v;
}

std::string check_text(Display* dpy, const Image& img, int x, int baseline, const std::string& text,
                       Rgb ink_colour) {
  // An empty reference image means the font could not be loaded.
  const Image ref = render_text(dpy, "7x14bold", text);
  if (ref.empty()) return "the font \"7x14bold\" is missing";
  const int top = baseline - kAscent;
  for (std::size_t c = 0; c < text.size(); ++c) {
    if (text[c] == ' ') continue;
    for (int dy = 0; dy < kAscent + kDescent; ++dy)
      for (int dx = 0; dx < kCell; ++dx) {
        const int rx = static_cast<int>(c) * kCell + dx;
        // A pixel is ink when the reference shows it black; the window must show ink_colour
        // exactly there and nowhere else in the cell, so missing and extra ink both fail.
        const bool ink = ref.at(rx, dy) == kBlack;
        const bool shown = img.at(x + rx, top + dy) == ink_colour;
        if (ink != shown) {
          std::ostringstream os;
          os << "character " << c << " (byte 0x" << std::hex
             << (static_cast<unsigned>(text[c]) & 0xFF) << std::dec << ") of \"" << text
             << "\" at (" << x << ", " << baseline << "): pixel (" << x + rx << ", " << top + dy
             << ") " << (ink ? "lacks ink" : "has ink the glyph lacks");
          return os.str();
        }
      }
  }
  return "";
}

// Scans the band from kAscent above to kDescent below the baseline, and length cells across,
// stopping at the picture's right edge.
bool has_ink(const Image& img, int x, int baseline, int length) {
  for (int y = baseline - kAscent; y < baseline + kDescent; ++y)
    for (int px = x; px < x + length * kCell && px < img.width(); ++px)
      if (img.at(px, y) == kBlack) return true;
  return false;
}

}  // namespace korvan::x11test
