// The computer's turn draws into the main window through this.
#pragma once

#include "frontend/x_screen.h"
#include "player/machine_screen.h"

namespace korvan {

// Routes MachineScreen calls to XScreen drawing, always on the one window given at construction.
// It keeps a reference to the screen, so the XScreen must outlive it.
class XMachineScreen : public MachineScreen {
 public:
  XMachineScreen(XScreen& screen, Window w) : screen_(screen), w_(w) {}

  void busy_cursor() override { XDefineCursor(screen_.dpy, w_, screen_.Cclock); }
  void normal_cursor() override { XDefineCursor(screen_.dpy, w_, screen_.Carrow); }
  void message(const char* text) override { screen_.Ecrit(w_, text); }
  void fill_square(int column, int row, Colour colour) override {
    screen_.fill_square(w_, column, row, pixel(colour));
  }
  void fill_disc(int column, int row, Colour colour) override {
    screen_.fill_disc(w_, column, row, pixel(colour));
  }
  void draw_piece(int column, int row) override { screen_.DessinePion(w_, column, row); }
  // XSync with False waits until the server has handled every request sent so far, and keeps the
  // queued events, so each drawing is on screen before the turn pauses.
  void sync() override { XSync(screen_.dpy, False); }

 private:
  // Maps the turn's three colours to the screen's pixels. kNoir, and any value not listed, falls
  // through to black.
  unsigned long pixel(Colour colour) const {
    switch (colour) {
      case Colour::kRouge:
        return screen_.rouge.pixel;
      case Colour::kGris:
        return screen_.gris.pixel;
      case Colour::kNoir:
        break;
    }
    return screen_.noir.pixel;
  }

  XScreen& screen_;
  Window w_;
};

}  // namespace korvan
