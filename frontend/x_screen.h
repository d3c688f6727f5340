// The program's X11 resources and the drawing of its windows: the board with its pieces, the
// command panel, the message strip and the four text windows.  Everything runs on the
// event-loop thread; nothing here flushes the connection (callers that must show a drawing
// before a pause call XSync themselves).
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "board/game.h"
#include "frontend/geometry.h"
#include "frontend/panel.h"

namespace korvan {

constexpr char kWindowTitle[] = "Jeu de dames ";
constexpr char kFontName[] = "7x14bold";
constexpr char kFontPackage[] = "xfonts-base";

class XScreen {
 public:
  explicit XScreen(Game& game) : game_(game) {}
  ~XScreen() { close_display(); }
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  // Opens the display and creates the windows, colours, cursors, font and graphics context;
  // maps the main window.  False when the program cannot run (no display, no font), with the
  // reason in one line in `error`; the display is closed again in that case.
  bool InitApplication(std::string& error);

  // Whether another client has destroyed the main window, and its children with it.
  enum class Windows { kAlive, kDestroyed };
  // Frees the graphics context, the font, the cursors and the windows still alive, then closes
  // the display.  Does nothing when the display is not open.
  void close_display(Windows windows = Windows::kAlive);
  // Whether the id is one of the windows InitApplication made (None never is).
  bool owns_window(XID id) const;

  // Board and panel without pieces, and the empty message strip.
  void AfficheDamier(Window w);
  // Rebuilds the board grid from the piece lists and draws board, panel and every piece.
  void Affiche(Window w);
  void DessinePion(Window w, int column, int row);
  void CaseActive(Window w, int column, int row, int e);
  void EffacePion(Window w, int column, int row);
  void ModifiePion(Window w, int column, int row);
  // Shows the first 22 characters of text in the message strip.
  void Ecrit(Window w, const char* text);
  // Whether the strip was last written with these 22 characters.
  bool strip_shows(const char* text) const;

  void EcritApropos();
  void EcritAide();
  void EcritRegles1();
  void EcritRegles2();

  // Makes a colour current (sets it as the foreground and re-applies the GC values).
  void set_colour(unsigned long pixel);
  void fill_square(Window w, int column, int row, unsigned long pixel);
  void fill_disc(Window w, int column, int row, unsigned long pixel);

  Game& game() { return game_; }

  // The resources, shared with the event loop and the machine's animation.
  Display* dpy = nullptr;
  int ecran = 0;
  Window root = 0;
  unsigned long wpx = 0, bpx = 0;
  Window win = 0;
  Window winapro = 0, winaide = 0, winregles1 = 0, winregles2 = 0;
  Colormap cmap = 0;
  XColor coul1{}, noir{}, coul3{}, coul4{}, rouge{}, blanc{}, gris{};
  Cursor Carrow = 0, Cclock = 0;
  XGCValues gcv{};
  unsigned long gcmask = 0;
  GC gcontext = nullptr;
  float coef = kStartCoef;
  // The window manager's close request, which the main window takes part in.
  Atom wm_protocols = 0, wm_delete_window = 0;

 private:
  void create_windows();
  void allocate_colours();
  bool load_font_and_gc(std::string& error);
  void allocate(XColor& colour, unsigned short red, unsigned short green, unsigned short blue);
  void draw_panel_elements(Window w, const PanelElement* elements, int count);
  void draw_text(Window w, int x, int y, const char* text, int length);

  Game& game_;
  XFontStruct* font_ = nullptr;
  char strip_[kMessageLength] = {};
};

}  // namespace korvan
