// What the computer's turn draws, and nothing more: the busy cursor, a message in the strip,
// one square, one piece and a flush.  The front end implements it over X11; the turn itself is
// tested with a recording fake, without a display.
#pragma once

namespace korvan {

class MachineScreen {
 public:
  enum class Colour { kRouge, kNoir, kGris };

  virtual ~MachineScreen() = default;

  // The watch while the search runs, the hand again before the move is shown.
  virtual void busy_cursor() = 0;
  virtual void normal_cursor() = 0;
  // Writes the first 22 characters of text into the message strip (Latin-1, padded).
  virtual void message(const char* text) = 0;
  // Fills the square (column, row) in the given colour.
  virtual void fill_square(int column, int row, Colour colour) = 0;
  // Fills the piece disc of (column, row): grey covers a piece just taken.
  virtual void fill_disc(int column, int row, Colour colour) = 0;
  // Draws whatever the game's board holds on (column, row); nothing for an empty square.
  virtual void draw_piece(int column, int row) = 0;
  // Puts everything drawn so far on the screen before a pause or a long computation.
  virtual void sync() = 0;
};

}  // namespace korvan
