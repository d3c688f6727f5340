// The one loop of the program: waits for X events and dispatches them to the redraws, the
// command panel and the buttons of the text windows.  Runs on the main thread; whatever a
// command does (the computer's whole turn included) blocks the loop until it is done.
#pragma once

#include <X11/Xlib.h>

#include "board/game.h"
#include "frontend/panel.h"
#include "frontend/x_screen.h"

namespace korvan {

class EventLoop {
 public:
  EventLoop(XScreen& screen, Game& game) : s_(screen), game_(game) {}

  // Handles events until "  Fin     " closes the display; returns the exit status.
  int run();

 private:
  enum class Next { kGoOn, kQuit };

  Next dispatch(const XEvent& ev);
  void on_expose();
  void on_configure(const XConfigureEvent& ev);
  Next on_main_press(const XButtonEvent& ev);
  Next on_command(PanelCommand command);
  void on_text_press(TextWindow window, const XButtonEvent& ev);

  // Rebuilds the board grid from the piece lists, then draws board, panel and pieces.
  void redraw();
  void redraw_text_windows();
  void new_game();
  void open_text_window(Window w, void (XScreen::*draw)());
  void close_windows(std::initializer_list<Window> windows);

  XScreen& s_;
  Game& game_;
};

}  // namespace korvan
