#include "frontend/event_loop.h"

#include <cstring>

#include "frontend/problem.h"
#include "frontend/save_file.h"

namespace korvan {

namespace {

constexpr int kPanelLeft = 440;  // a click must lie right of this to reach the panel

// Without these a failed save looks exactly like a successful one, and the player believes his
// position is kept when it is not.
constexpr char kSaveFailed[] = "Ecriture impossible   ";
constexpr char kRestoreFailed[] = "Lecture impossible    ";
static_assert(sizeof(kSaveFailed) == kMessageLength + 1 &&
              sizeof(kRestoreFailed) == kMessageLength + 1);

int level_of(PanelCommand command) {
  switch (command) {
    case PanelCommand::kLevel1:
      return 1;
    case PanelCommand::kLevel2:
      return 2;
    case PanelCommand::kLevel3:
      return 3;
    case PanelCommand::kLevel4:
      return 4;
    case PanelCommand::kLevel5:
      return 5;
    default:
      return 0;
  }
}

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
    case ClientMessage:
      return on_client_message(ev.xclient);
    case DestroyNotify:
      // Destroyed from outside: nothing is left to play in, nor to destroy.
      if (ev.xdestroywindow.window == s_.win) return quit(XScreen::Windows::kDestroyed);
      break;
    default:
      break;
  }
  return Next::kGoOn;
}

// Every exposure repaints everything, also the non-final ones of a series: the server has
// cleared the exposed part to white and nothing is kept to repaint only that part.
void EventLoop::on_expose() {
  game_.rt = 0;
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
  if (ev.button == Button1 && ev.x > kPanelLeft) return on_command(panel_command_at(ev.x, ev.y));
  on_board_click(ev);
  return Next::kGoOn;
}

bool EventLoop::board_square(const XButtonEvent& ev, int& column, int& row) const {
  const float limit = kBoardUnit * s_.coef + kBoardOrigin;
  if (ev.x <= kBoardOrigin || ev.y <= kBoardOrigin) return false;
  if (static_cast<float>(ev.x) >= limit || static_cast<float>(ev.y) >= limit) return false;
  const float side = kSquareUnit * s_.coef;
  column = trunc_to_int(static_cast<float>(ev.x - kBoardOrigin) / side);
  row = trunc_to_int(static_cast<float>(ev.y - kBoardOrigin) / side);
  return column >= 0 && column <= 9 && row >= 0 && row <= 9;
}

// Button 1 plays or sets up; the other buttons only place white pieces in set-up.
void EventLoop::on_board_click(const XButtonEvent& ev) {
  const bool button1 = ev.button == Button1;
  int column = 0, row = 0;
  if (!board_square(ev, column, row) || game_.flag == 9) return;
  if (!button1 && flagpb_ != 1) return;
  if ((row + column) % 2 == 0) return;  // a light square
  if (flagpb_ == 1)
    on_setup_click(column, row, button1);
  else
    entry_.click(column, row);
}

void EventLoop::on_setup_click(int column, int row, bool button1) {
  const char arr[3] = {static_cast<char>('0' + row), static_cast<char>('0' + column), '\0'};
  Problem(game_.board, arr, button1 ? 'D' : 'G');
  s_.EffacePion(s_.win, column, row);
  s_.DessinePion(s_.win, column, row);
}

EventLoop::Next EventLoop::on_command(PanelCommand command) {
  switch (command) {
    case PanelCommand::kDebut:
      new_game();
      break;
    case PanelCommand::kFin:
      return quit();
    case PanelCommand::kApropos:
      open_text_window(s_.winapro, &XScreen::EcritApropos);
      break;
    case PanelCommand::kAide:
      open_text_window(s_.winaide, &XScreen::EcritAide);
      break;
    case PanelCommand::kRegles:
      open_text_window(s_.winregles1, &XScreen::EcritRegles1);
      break;
    default:
      on_game_command(command);
      break;
  }
  return Next::kGoOn;
}

void EventLoop::on_game_command(PanelCommand command) {
  switch (command) {
    case PanelCommand::kPose:
      pose();
      break;
    case PanelCommand::kOk:
      ok();
      break;
    case PanelCommand::kJoue:
      joue();
      break;
    case PanelCommand::kRecule:
      recule();
      break;
    case PanelCommand::kSave:
      save();
      break;
    case PanelCommand::kRestore:
      restore();
      break;
    default:
      if (level_of(command) != 0) choose_level(level_of(command));
      break;
  }
}

void EventLoop::choose_level(int n) {
  game_.niveau = n;
  s_.set_colour(s_.gris.pixel);
  XFillRectangle(s_.dpy, s_.win, s_.gcontext, level_cell_x(n), kLevelCellY, kLevelCellWidth,
                 kLevelCellHeight);
  s_.set_colour(s_.blanc.pixel);
  for (int other = 1; other <= kLevels; ++other)
    if (other != n)
      XFillRectangle(s_.dpy, s_.win, s_.gcontext, level_cell_x(other), kLevelCellY, kLevelCellWidth,
                     kLevelCellHeight);
  s_.set_colour(s_.noir.pixel);
  for (int k = 0; k < kLevels; ++k)
    XDrawString(s_.dpy, s_.win, s_.gcontext, kLevelLabelX + kLevelCellStep * k, kLevelLabelY,
                kLevelLabels[k], kLevelLabelLength);
}

void EventLoop::turn_reset() {
  game_.flag = 0;
  game_.zsv = kAnyPiece;
  game_.temp[0] = '\0';
  game_.ctrtemp = 0;
  flagpb_ = 0;
  game_.rt = 0;
  game_.sema = 1;
}

void EventLoop::joue() {
  if (game_.flag == 9) return;
  flagpb_ = 0;
  entry_.drop_choice();
  if (game_.ctrtemp > 0) entry_.Delsup();
  game_.flag = 0;
  game_.zsv = kAnyPiece;
  machine_.play();
}

void EventLoop::recule() {
  turn_reset();
  ring_.recule(game_.board);
  s_.Affiche(s_.win);
}

// A success says nothing, but it takes back a failure still on show: a player who made the
// file after being told must not go on reading that his position is not kept.
void EventLoop::save() {
  if (game_.ctrtemp > 0) entry_.Delsup();
  if (storload('w', game_.board) == kStoreFailed)
    s_.Ecrit(s_.win, kSaveFailed);
  else if (s_.strip_shows(kSaveFailed) || s_.strip_shows(kRestoreFailed))
    s_.Ecrit(s_.win, kBlankMessage);
}

// A capture sequence under way is finished first (as for a save): should the file not be read,
// the game goes on from a position without pieces marked as taken.  The redraw blanks the
// strip, so the failure is told after it.
void EventLoop::restore() {
  if (game_.ctrtemp > 0) entry_.Delsup();
  const bool failed = storload('r', game_.board) == kStoreFailed;
  turn_reset();
  s_.Affiche(s_.win);
  ring_.restart(game_.board);
  if (failed) s_.Ecrit(s_.win, kRestoreFailed);
}

void EventLoop::pose() {
  game_.flag = 0;
  game_.ctrtemp = 0;
  game_.temp[0] = '\0';
  game_.zsv = kAnyPiece;
  s_.AfficheDamier(s_.win);
  flagpb_ = 1;
  game_.board.raz_damier();
  std::memcpy(game_.board.adr_noir, tabvid, kListSize);
  std::memcpy(game_.board.adr_blanc, tabvid, kListSize);
}

// Outside set-up a capture sequence may be under way: its pieces go first, so that the new
// history starts from lists without marked pieces.
void EventLoop::ok() {
  if (game_.ctrtemp > 0) entry_.Delsup();
  turn_reset();
  ring_.restart(game_.board);
}

void EventLoop::new_game() {
  turn_reset();
  std::memcpy(game_.board.adr_noir, adr_noirini, kListSize);
  std::memcpy(game_.board.adr_blanc, adr_blancini, kListSize);
  ring_.restart(game_.board);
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

EventLoop::Next EventLoop::quit(XScreen::Windows windows) {
  s_.close_display(windows);
  return Next::kQuit;
}

// Only the main window is a window manager's to close.  The text windows lie inside it and no
// window manager frames them, but a request that some other client sends one of them does what
// its " OK" does, rather than end the program.
EventLoop::Next EventLoop::on_client_message(const XClientMessageEvent& ev) {
  if (ev.message_type != s_.wm_protocols || ev.format != 32) return Next::kGoOn;
  if (static_cast<Atom>(ev.data.l[0]) != s_.wm_delete_window) return Next::kGoOn;
  if (ev.window == s_.win) return quit();
  if (ev.window == s_.winapro) close_text_window(TextWindow::kApropos);
  if (ev.window == s_.winaide) close_text_window(TextWindow::kAide);
  if (ev.window == s_.winregles1) close_text_window(TextWindow::kRegles1);
  if (ev.window == s_.winregles2) close_text_window(TextWindow::kRegles2);
  return Next::kGoOn;
}

void EventLoop::on_text_press(TextWindow window, const XButtonEvent& ev) {
  if (ev.button != Button1) return;
  const TextButton button = text_button_at(window, ev.x, ev.y);
  if (button == TextButton::kNone) return;
  if (button == TextButton::kOk) {
    close_text_window(window);
  } else if (window == TextWindow::kRegles1) {
    close_windows({s_.winregles1});
    open_text_window(s_.winregles2, &XScreen::EcritRegles2);
  } else if (window == TextWindow::kRegles2) {
    close_windows({s_.winregles2});
    open_text_window(s_.winregles1, &XScreen::EcritRegles1);
  }
}

// " OK" closes the about and help windows too, whichever text window it is on.
void EventLoop::close_text_window(TextWindow window) {
  switch (window) {
    case TextWindow::kApropos:
      close_windows({s_.winapro, s_.winaide});
      break;
    case TextWindow::kAide:
      close_windows({s_.winaide, s_.winapro});
      break;
    case TextWindow::kRegles1:
      close_windows({s_.winregles1, s_.winapro, s_.winaide});
      break;
    case TextWindow::kRegles2:
      close_windows({s_.winregles2, s_.winapro, s_.winaide});
      break;
  }
}

}  // namespace korvan
