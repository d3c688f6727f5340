#include "frontend/event_loop.h"

#include <cstring>

namespace korvan {

namespace {

constexpr int kPanelLeft = 440;  // a click must lie right of this to reach the panel

}  // namespace

int EventLoop::run() {
  XEvent ev;
  for (;;) {
    XNextEvent(s_.dpy, &ev);
    if (dispatch(ev) == Next::kQuit) return 0;
  }
}

EventLoop::Next EventLoop::dispatch(const XEvent& ev) {
  switch (ev.type) {
    case Expose:
      on_expose();
      break;
    case ConfigureNotify:
      on_configure(ev.xconfigure);
      break;
    case ButtonPress:
      if (ev.xbutton.window == s_.win) return on_main_press(ev.xbutton);
      if (ev.xbutton.window == s_.winapro) on_text_press(TextWindow::kApropos, ev.xbutton);
      if (ev.xbutton.window == s_.winaide) on_text_press(TextWindow::kAide, ev.xbutton);
      if (ev.xbutton.window == s_.winregles1) on_text_press(TextWindow::kRegles1, ev.xbutton);
      if (ev.xbutton.window == s_.winregles2) on_text_press(TextWindow::kRegles2, ev.xbutton);
      break;
    default:
      break;
  }
  return Next::kGoOn;
}

// Every exposure repaints everything, also the non-final ones of a series: the server has
// cleared the exposed part to white and nothing is kept to repaint only that part.
void EventLoop::on_expose() {
  XDefineCursor(s_.dpy, s_.win, s_.Carrow);
  redraw();
}

// Only the main window is ever reconfigured, so the event's window is not looked at.  A move
// without a resize gives the same scale and redraws all the same.
void EventLoop::on_configure(const XConfigureEvent& ev) {
  s_.coef = coef_for_size(ev.width, ev.height);
  redraw();
  redraw_text_windows();
}

void EventLoop::redraw() {
  // Affiche rebuilds the grid from the lists before drawing, which is what a full redraw needs.
  s_.Affiche(s_.win);
}

void EventLoop::redraw_text_windows() {
  s_.EcritApropos();
  s_.EcritAide();
  s_.EcritRegles1();
  s_.EcritRegles2();
}

EventLoop::Next EventLoop::on_main_press(const XButtonEvent& ev) {
  if (ev.button != Button1) return Next::kGoOn;
  if (ev.x > kPanelLeft) return on_command(panel_command_at(ev.x, ev.y));
  // Clicks on the board wait for the move entry; until then they change nothing.
  return Next::kGoOn;
}

EventLoop::Next EventLoop::on_command(PanelCommand command) {
  switch (command) {
    case PanelCommand::kDebut:
      new_game();
      break;
    case PanelCommand::kFin:
      s_.close_display();
      return Next::kQuit;
    case PanelCommand::kApropos:
      open_text_window(s_.winapro, &XScreen::EcritApropos);
      break;
    case PanelCommand::kAide:
      open_text_window(s_.winaide, &XScreen::EcritAide);
      break;
    case PanelCommand::kRegles:
      open_text_window(s_.winregles1, &XScreen::EcritRegles1);
      break;
    default:  // the game commands are not wired to the panel yet
      break;
  }
  return Next::kGoOn;
}

void EventLoop::new_game() {
  std::memcpy(game_.board.adr_noir, adr_noirini, kListSize);
  std::memcpy(game_.board.adr_blanc, adr_blancini, kListSize);
  game_.flag = 0;
  s_.Affiche(s_.win);
}

// The text windows select no exposure, so their content is drawn right after mapping them.
void EventLoop::open_text_window(Window w, void (XScreen::*draw)()) {
  XMapWindow(s_.dpy, w);
  (s_.*draw)();
}

void EventLoop::close_windows(std::initializer_list<Window> windows) {
  for (Window w : windows) XUnmapWindow(s_.dpy, w);
}

void EventLoop::on_text_press(TextWindow window, const XButtonEvent& ev) {
  if (ev.button != Button1) return;
  const TextButton button = text_button_at(window, ev.x, ev.y);
  if (button == TextButton::kNone) return;
  // " OK" closes the about and help windows too, whichever text window it is on.
  switch (window) {
    case TextWindow::kApropos:
      close_windows({s_.winapro, s_.winaide});
      break;
    case TextWindow::kAide:
      close_windows({s_.winaide, s_.winapro});
      break;
    case TextWindow::kRegles1:
      if (button == TextButton::kOk) {
        close_windows({s_.winregles1, s_.winapro, s_.winaide});
      } else {
        close_windows({s_.winregles1});
        open_text_window(s_.winregles2, &XScreen::EcritRegles2);
      }
      break;
    case TextWindow::kRegles2:
      if (button == TextButton::kOk) {
        close_windows({s_.winregles2, s_.winapro, s_.winaide});
      } else {
        close_windows({s_.winregles2});
        open_text_window(s_.winregles1, &XScreen::EcritRegles1);
      }
      break;
  }
}

}  // namespace korvan
