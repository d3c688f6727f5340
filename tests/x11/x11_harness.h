// What the X11 tests need to drive the real program: a display (the one given, or an Xvfb of
// their own), the Korvan process, its window found by title, clicks through XTest, pixels read
// back with XGetImage and PNG screenshots.  Every wait has a time limit.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvan::x11test {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};
std::string to_string(const Rgb& c);

// The program's colours as a 24-bit TrueColor server shows them.
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrey{200, 200, 200};
constexpr Rgb kWhite{255, 255, 255};

// A rectangle of pixels read from a window.
class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), px_(width * height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return px_.empty(); }
  Rgb at(int x, int y) const { return px_[y * width_ + x]; }
  void set(int x, int y, Rgb c) { px_[y * width_ + x] = c; }
  bool save_png(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgb> px_;
};

// A display to test on: $DISPLAY when it opens, else an Xvfb started on a free display.
class XServer {
 public:
  // Empty pointer when no display could be had; `why` then says what failed.
  static std::unique_ptr<XServer> open(std::string& why);
  // Always a server of our own; extra arguments go to Xvfb (e.g. "-fp", "built-ins").
  static std::unique_ptr<XServer> start_xvfb(const std::vector<std::string>& extra,
                                             std::string& why);
  ~XServer();
  Display* dpy() const { return dpy_; }
  const std::string& name() const { return name_; }

 private:
  Display* dpy_ = nullptr;
  std::string name_;
  pid_t xvfb_ = 0;
};

// The real Korvan, run with its working directory in a fresh temporary directory and its
// standard error kept in a file there.
class KorvanProcess {
 public:
  KorvanProcess() = default;
  KorvanProcess(const KorvanProcess&) = delete;
  KorvanProcess& operator=(const KorvanProcess&) = delete;
  ~KorvanProcess();
  // `display` empty runs it with DISPLAY unset.
  bool start(const std::string& display, std::string& why);
  // True when the process ended within the time; `status` is its exit status (or 128 + signal).
  bool wait_exit(int& status, double seconds);
  std::string stderr_text() const;
  bool running() const { return pid_ > 0; }
  // The program's working directory (where it looks for its save file).
  const std::string& dir() const { return dir_; }

 private:
  pid_t pid_ = 0;
  std::string dir_;
};

// Pass when no display is here, unless under CI, where a missing display is a failure.
bool display_required();

Window find_window_by_title(Display* dpy, const char* title, double seconds);
// Waits until no window has this title: the server removes a killed client's windows only
// when it gets round to the closed connection.
bool wait_title_gone(Display* dpy, const char* title, double seconds);
bool wait_viewable(Display* dpy, Window w, double seconds);
bool wait_unmapped(Display* dpy, Window w, double seconds);
std::vector<Window> children(Display* dpy, Window w);
// Moves the pointer to (x, y) of the window and clicks; the coordinates go through
// XTranslateCoordinates, so borders and window placement need no arithmetic here.
void click(Display* dpy, Window w, int x, int y, unsigned button = 1);
// Asks the window to close as a window manager's close button does: WM_PROTOCOLS with
// WM_DELETE_WINDOW, sent to the client that made it.
void send_close_request(Display* dpy, Window w);
// Whether the window takes part in that protocol (it says so in its WM_PROTOCOLS property).
bool takes_close_requests(Display* dpy, Window w);
// Pixels of (x, y, width, height) of the window; empty when the server refused (unmapped).
Image grab(Display* dpy, Window w, int x, int y, int width, int height);
Image grab_window(Display* dpy, Window w);
bool wait_for_pixel(Display* dpy, Window w, int x, int y, Rgb colour, double seconds);
// Grabs the whole window until `check` finds nothing wrong with the picture (returns ""), or
// the wait runs out; returns what it found wrong the last time, "" when it passed.  For a
// result that is drawn in several requests: a wait on its first part alone can read the rest
// before it is drawn.
std::string wait_for_image(Display* dpy, Window w, double seconds,
                           const std::function<std::string(const Image&)>& check);
// The ink of text drawn with the program's font, black on white, for comparing glyphs.
Image render_text(Display* dpy, const char* font, const std::string& text);

// Where screenshots go: a directory in the build tree.
std::string screenshot_path(const std::string& name);

}  // namespace korvan::x11test
