#include "frontend/x_screen.h"

#include <X11/cursorfont.h>

#include <cstring>

namespace korvan {

namespace {

constexpr int kMainBorder = 6;
constexpr int kChildBorder = 2;
constexpr long kMainEvents =
    ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask;  // 0x2800C
constexpr long kAproposEvents = ButtonPressMask | StructureNotifyMask;         // 0x20004
constexpr long kTextEvents = ButtonPressMask;                                  // 0x4
static_assert(kMainEvents == 0x2800C && kAproposEvents == 0x20004 && kTextEvents == 0x4);

constexpr unsigned kAproposWidth = 210, kAproposHeight = 160;
constexpr unsigned kAideWidth = 440, kAideHeight = 420;
constexpr unsigned kReglesWidth = 640, kReglesHeight = 480;

constexpr int kHandCursor = 60;    // XC_hand2
constexpr int kWatchCursor = 150;  // XC_watch
static_assert(kHandCursor == XC_hand2 && kWatchCursor == XC_watch);

constexpr unsigned long kGcMask = GCFunction | GCForeground | GCBackground | GCLineWidth | GCFont;
static_assert(kGcMask == 0x401D);

constexpr unsigned short kFull = 65535;
constexpr unsigned short kGrey = 51200;
constexpr char kAllComponents = DoRed | DoGreen | DoBlue;

constexpr int kFullCircle = 360 * 64;

// Xlib's own handler (or whatever the process had set before us), which reports an error and
// exits.  Never our own: a second InitApplication gets ours back from XSetErrorHandler, and a
// handler that passes errors on to itself never returns.
XErrorHandler xlib_handler = nullptr;
// The screen whose windows the handler lets pass; an X error handler gets no user data.
const XScreen* handled_screen = nullptr;

// The program's windows live until the end unless another client destroys them.  Then the
// drawing still under way (the computer's turn does not look at the queue) must not end the
// program with an error: the DestroyNotify waiting in the queue ends it in order.  Such errors
// are let pass only when they name one of those windows: a drawing into any other id is a
// slip, and goes with every other error to Xlib's own handler, which reports it and exits.
int ignore_destroyed_windows(Display* dpy, XErrorEvent* error) {
  const bool window_error = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (window_error && handled_screen != nullptr && handled_screen->owns_window(error->resourceid))
    return 0;
  return xlib_handler != nullptr ? xlib_handler(dpy, error) : 0;
}

}  // namespace

bool XScreen::InitApplication(std::string& error) {
  game_.niveau = 1;
  dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) {
    const char* name = XDisplayName(nullptr);
    error = (name && *name) ? std::string("cannot open the X display \"") + name + "\""
                            : std::string("cannot open an X display: DISPLAY is not set");
    error += "; Korvan needs a running X server";
    return false;
  }
  const XErrorHandler previous = XSetErrorHandler(ignore_destroyed_windows);
  if (previous != ignore_destroyed_windows) xlib_handler = previous;
  handled_screen = this;
  ecran = DefaultScreen(dpy);
  root = RootWindow(dpy, ecran);
  wpx = WhitePixel(dpy, ecran);
  bpx = BlackPixel(dpy, ecran);
  create_windows();
  allocate_colours();
  Carrow = XCreateFontCursor(dpy, kHandCursor);
  Cclock = XCreateFontCursor(dpy, kWatchCursor);
  XMapWindow(dpy, win);
  if (load_font_and_gc(error)) return true;
  close_display();
  return false;
}

bool XScreen::owns_window(XID id) const {
  if (id == None) return false;
  for (Window w : {win, winapro, winaide, winregles1, winregles2})
    if (id == w) return true;
  return false;
}

// The server would free its side of all this with the connection, but Xlib's side (the font's
// metrics, the GC's cache) is memory of this process, and a leak checker rightly reports it.
void XScreen::close_display(Windows windows) {
  if (dpy == nullptr) return;
  if (gcontext != nullptr) XFreeGC(dpy, gcontext);
  if (font_ != nullptr) XFreeFont(dpy, font_);
  for (Cursor c : {Carrow, Cclock})
    if (c != None) XFreeCursor(dpy, c);
  // The children go with the main window.
  if (windows == Windows::kAlive && win != None) XDestroyWindow(dpy, win);
  // Closing flushes and reads what is still due, errors on the destroyed windows too: the
  // handler must still know them as ours until then.
  XCloseDisplay(dpy);
  if (handled_screen == this) handled_screen = nullptr;
  dpy = nullptr;
  gcontext = nullptr;
  font_ = nullptr;
  Carrow = Cclock = None;
  win = winapro = winaide = winregles1 = winregles2 = None;
}

void XScreen::create_windows() {
  win = XCreateSimpleWindow(dpy, root, 0, 0, kDesignWidth, kDesignHeight, kMainBorder, bpx, wpx);
  XSelectInput(dpy, win, kMainEvents);
  XStoreName(dpy, win, kWindowTitle);
  // Without it a window manager's close button kills the connection, or does nothing.
  wm_protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
  wm_delete_window = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dpy, win, &wm_delete_window, 1);
  auto child = [this](unsigned width, unsigned height) {
    return XCreateSimpleWindow(dpy, win, 0, 0, width, height, kChildBorder, bpx, wpx);
  };
  // Created in this order so that a later page lies above an earlier one.
  winapro = child(kAproposWidth, kAproposHeight);
  winaide = child(kAideWidth, kAideHeight);
  winregles1 = child(kReglesWidth, kReglesHeight);
  winregles2 = child(kReglesWidth, kReglesHeight);
  XSelectInput(dpy, winapro, kAproposEvents);
  XSelectInput(dpy, winaide, kTextEvents);
  XSelectInput(dpy, winregles1, kTextEvents);
  XSelectInput(dpy, winregles2, kTextEvents);
}

void XScreen::allocate_colours() {
  cmap = XDefaultColormap(dpy, ecran);
  allocate(coul1, kFull, kFull, 0);
  allocate(noir, 0, 0, 0);
  allocate(coul3, 0, kFull, kFull);
  allocate(coul4, kFull, 0, kFull);
  allocate(rouge, kFull, 0, 0);
  allocate(blanc, kFull, kFull, kFull);
  allocate(gris, kGrey, kGrey, kGrey);
}

void XScreen::allocate(XColor& colour, unsigned short red, unsigned short green,
                       unsigned short blue) {
  colour.red = red;
  colour.green = green;
  colour.blue = blue;
  colour.flags = kAllComponents;
  // A full colormap must not leave the board unreadable: fall back on black or white.
  if (XAllocColor(dpy, cmap, &colour) == 0)
    colour.pixel = nearer_to_white(red, green, blue) ? wpx : bpx;
}

bool XScreen::load_font_and_gc(std::string& error) {
  // XLoadFont would report a missing font only as an asynchronous protocol error, which ends
  // the program from inside Xlib with a message nobody understands; ask first.
  XFontStruct* font = XLoadQueryFont(dpy, kFontName);
  if (font == nullptr) {
    error = std::string("the X server has no font \"") + kFontName +
            "\"; it comes with the Debian package " + kFontPackage;
    return false;
  }
  font_ = font;
  gcv.font = font->fid;
  gcv.function = GXcopy;
  gcv.foreground = wpx;
  gcv.background = noir.pixel;
  gcv.line_width = 1;
  gcmask = kGcMask;
  gcontext = XCreateGC(dpy, win, gcmask, &gcv);
  return true;
}

void XScreen::set_colour(unsigned long pixel) {
  gcv.foreground = pixel;
  XChangeGC(dpy, gcontext, gcmask, &gcv);
}

void XScreen::fill_square(Window w, int column, int row, unsigned long pixel) {
  set_colour(pixel);
  const int side = square_side(coef);
  XFillRectangle(dpy, w, gcontext, square_origin(coef, column), square_origin(coef, row), side,
                 side);
}

void XScreen::fill_disc(Window w, int column, int row, unsigned long pixel) {
  set_colour(pixel);
  const int d = disc_size(coef);
  XFillArc(dpy, w, gcontext, disc_origin(coef, column), disc_origin(coef, row), d, d, 0,
           kFullCircle);
}

void XScreen::AfficheDamier(Window w) {
  set_colour(coul1.pixel);
  const int side = board_side(coef);
  XFillRectangle(dpy, w, gcontext, kBoardOrigin, kBoardOrigin, side, side);
  set_colour(noir.pixel);
  const int frame = frame_side(coef);
  XDrawRectangle(dpy, w, gcontext, kBoardOrigin - 1, kBoardOrigin - 1, frame, frame);
  const int square = square_side(coef);
  for (int i = 0; i < 10; ++i)
    for (int j = (i + 1) % 2; j < 10; j += 2)
      XFillRectangle(dpy, w, gcontext, square_origin(coef, j), square_origin(coef, i), square,
                     square);
  draw_panel_elements(w, kPanelBoxes, kPanelBoxCount);
  if (game_.niveau >= 1 && game_.niveau <= kLevels) {
    set_colour(gris.pixel);
    XFillRectangle(dpy, w, gcontext, level_cell_x(game_.niveau), kLevelCellY, kLevelCellWidth,
                   kLevelCellHeight);
  }
  Ecrit(w, kBlankMessage);
  set_colour(noir.pixel);
  draw_panel_elements(w, kPanelLabels, kPanelLabelCount);
}

void XScreen::draw_panel_elements(Window w, const PanelElement* elements, int count) {
  set_colour(noir.pixel);
  for (int k = 0; k < count; ++k) {
    const PanelElement& e = elements[k];
    switch (e.kind) {
      case PanelElement::kFrame:
        XDrawRectangle(dpy, w, gcontext, e.x, e.y, e.x2_or_width, e.y2_or_height);
        break;
      case PanelElement::kLine:
        XDrawLine(dpy, w, gcontext, e.x, e.y, e.x2_or_width, e.y2_or_height);
        break;
      case PanelElement::kText:
        draw_text(w, e.x, e.y, e.text, e.length);
        break;
    }
  }
}

void XScreen::draw_text(Window w, int x, int y, const char* text, int length) {
  XDrawString(dpy, w, gcontext, x, y, text, length);
}

void XScreen::Affiche(Window w) {
  game_.board.init_damier();
  AfficheDamier(w);
  for (int k = 0; k < kSlots; ++k) {
    const char* entries[2] = {game_.board.adr_noir + 3 * k, game_.board.adr_blanc + 3 * k};
    for (const char* e : entries)
      if (e[2] != kEmptyCode && entry_names_square(e)) DessinePion(w, e[1] - '0', e[0] - '0');
  }
}

void XScreen::DessinePion(Window w, int column, int row) {
  const int code = game_.board.tab_pion[row * 10 + column];
  if (code == kEmpty) return;
  fill_disc(w, column, row, is_black(code) ? coul3.pixel : coul4.pixel);
  if (code >= kWhiteManBase && code < kBlackKingBase) return;  // a man: the disc alone
  set_colour(rouge.pixel);
  const int d = king_size(coef);
  XFillArc(dpy, w, gcontext, king_origin(coef, column), king_origin(coef, row), d, d, 0,
           kFullCircle);
}

void XScreen::CaseActive(Window w, int column, int row, int e) {
  fill_square(w, column, row, e == 1 ? rouge.pixel : noir.pixel);
}

void XScreen::EffacePion(Window w, int column, int row) {
  fill_square(w, column, row, noir.pixel);
}

void XScreen::ModifiePion(Window w, int column, int row) {
  fill_disc(w, column, row, gris.pixel);
}

void XScreen::Ecrit(Window w, const char* text) {
  set_colour(wpx);
  XFillRectangle(dpy, w, gcontext, kStripX, kStripY, kStripWidth, kStripHeight);
  set_colour(rouge.pixel);
  draw_text(w, kStripX, kStripBaseline, text, kMessageLength);
  std::memcpy(strip_, text, kMessageLength);
}

bool XScreen::strip_shows(const char* text) const {
  return std::memcmp(strip_, text, kMessageLength) == 0;
}

}  // namespace korvan
