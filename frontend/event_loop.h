// The one loop of the program: waits for X events and dispatches them to the redraws, the
// command panel and the buttons of the text windows.  Runs on the main thread; whatever a
// command does (the computer's whole turn included) blocks the loop until it is done.
#pragma once

#include <X11/Xlib.h>

#include "board/game.h"
#include "frontend/move_entry.h"
#include "frontend/panel.h"
#include "frontend/take_back.h"
#include "frontend/x_machine_screen.h"
#include "frontend/x_screen.h"
#include "player/machine.h"

namespace korvan {

class EventLoop {
 public:
  // The screen must be open (its main window exists).
  EventLoop(XScreen& screen, Game& game)
      : s_(screen),
        game_(game),
        machine_screen_(screen, screen.win),
        machine_(game, machine_screen_),
        entry_(screen, game, ring_, machine_) {}

  // Handles events until "  Fin     ", the window manager's close request or the destruction
  // of the main window closes the display; returns the exit status.
  int run();

 private:
  enum class Next { kGoOn, kQuit };

  Next dispatch(const XEvent& ev);
  void on_expose();
  void on_configure(const XConfigureEvent& ev);
  Next on_main_press(const XButtonEvent& ev);
  // The square of a click inside the board, false outside it.
  bool board_square(const XButtonEvent& ev, int& column, int& row) const;
  void on_board_click(const XButtonEvent& ev);
  void on_setup_click(int column, int row, bool button1);
  Next on_command(PanelCommand command);
  void on_game_command(PanelCommand command);
  void choose_level(int n);
  void joue();
  void recule();
  void save();
  void restore();
  void pose();
  void ok();
  void turn_reset();
  void on_text_press(TextWindow window, const XButtonEvent& ev);
  // What the window's " OK" does.
  void close_text_window(TextWindow window);
  Next on_client_message(const XClientMessageEvent& ev);
  Next quit(XScreen::Windows windows = XScreen::Windows::kAlive);

  // Rebuilds the board grid from the piece lists, then draws board, panel and pieces.
  void redraw();
  void redraw_text_windows();
  void new_game();
  void open_text_window(Window w, void (XScreen::*draw)());
  void close_windows(std::initializer_list<Window> windows);

  XScreen& s_;
  Game& game_;
  XMachineScreen machine_screen_;
  Machine machine_;
  TakeBackRing ring_;
  MoveEntry entry_;
  char flagpb_ = 0;  // 1 while a problem is being set up
};

}  // namespace korvan
