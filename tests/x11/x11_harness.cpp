/*
 * Gives the X11 tests a display, a child process running the program, and ways to see and drive
 * its windows. XServer::open uses DISPLAY when it opens, else starts an Xvfb on the first free
 * number from 60 up. KorvanProcess::start runs the program in a fresh temporary directory with its
 * stderr in a file there, and wait_exit or the destructor reap it. Lookups, waits, clicks and
 * grabs all work on the connection the test holds, and every wait polls every 10 ms until its
 * check passes or the deadline passes.
 */
#include "tests/x11/x11_harness.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace korvan::x11test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPoll = std::chrono::milliseconds(10);

// Turns fractional seconds into a steady-clock deadline; 0.0 gives now, so a wait of 0.0 still
// makes exactly one check.
Clock::time_point deadline(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Windows come and go while a test walks the tree (a program that just ended): such errors
// are expected and must not end the test process.
int ignore_errors(Display*, XErrorEvent*) {
  // Returning instead of using Xlib's default handler, which prints the error and exits, lets a
  // failed request show up only as a failed call.
  return 0;
}

Display* open_display(const std::string& name) {
  // The handler is process-wide; installing it before each open puts it in place before any
  // request is sent.
  XSetErrorHandler(ignore_errors);
  return XOpenDisplay(name.empty() ? nullptr : name.c_str());
}

// A number counts as taken if either its lock file or its socket exists, so stale files left by a
// dead server are skipped too.
bool display_in_use(int n) {
  struct stat st;
  const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
  const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
  return stat(lock.c_str(), &st) == 0 || stat(sock.c_str(), &st) == 0;
}

// Ends a child: SIGTERM, then SIGKILL if it has not gone within the time.
void end_process(pid_t pid, double seconds) {
  // A pid of 0 means no child or one already reaped; kill(0, ...) would signal the whole process
  // group.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto until = deadline(seconds);
  int status;
  // waitpid returns 0 while the child runs; a reaped child or an error (-1) ends the loop.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

// Scales the masked field to 0..255: mask 0xff0000 and pixel 0x80ff00 give shift 16, bits 0xff and
// v 0x80, so 128; a 5-bit field of 31 gives 255.
unsigned channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long bits = mask >> shift;
  const unsigned long v = (pixel & mask) >> shift;
  return static_cast<unsigned>(v * 255 / bits);
}

// Reads pixel by pixel through XGetPixel, so byte order and bits per pixel of the XImage do not
// matter.
Image to_image(XImage* xi, Visual* visual) {
  Image img(xi->width, xi->height);
  for (int y = 0; y < xi->height; ++y)
    for (int x = 0; x < xi->width; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      img.set(x, y,
              {static_cast<std::uint8_t>(channel(p, visual->red_mask)),
               static_cast<std::uint8_t>(channel(p, visual->green_mask)),
               static_cast<std::uint8_t>(channel(p, visual->blue_mask))});
    }
  return img;
}

}  // namespace

std::string to_string(const Rgb& c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "(%d,%d,%d)", c.r, c.g, c.b);
  return buf;
}

bool Image::save_png(const std::string& path) const {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // On a libpng error control jumps back to this setjmp, which returns nonzero; the file may be
  // left partly written.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row of 8-bit RGB, three bytes per pixel, written top to bottom.
  std::vector<png_byte> row(3 * width_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb c = at(x, y);
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// An unset, empty or unopenable DISPLAY falls through to a private Xvfb.
std::unique_ptr<XServer> XServer::open(std::string& why) {
  const char* given = std::getenv("DISPLAY");
  if (given != nullptr && *given != '\0') {
    if (Display* dpy = open_display(given)) {
      auto server = std::unique_ptr<XServer>(new XServer);
      server->dpy_ = dpy;
      server->name_ = given;
      return server;
    }
  }
  return start_xvfb({}, why);
}

std::unique_ptr<XServer> XServer::start_xvfb(const std::vector<std::string>& extra,
                                             std::string& why) {
  // Tries display numbers 60 to 159; a failed fork ends the search.
  for (int n = 60; n < 160; ++n) {
    if (display_in_use(n)) continue;
    const std::string name = ":" + std::to_string(n);
    const pid_t pid = fork();
    if (pid < 0) break;
    // The child silences Xvfb's output and appends the extra arguments, e.g. {"-fp", "built-ins"},
    // after the fixed ones; 127 means exec failed.
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::vector<std::string> args = {"Xvfb",        name,        "-screen", "0",
                                       "1024x768x24", "-nolisten", "tcp"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("Xvfb", argv.data());
      _exit(127);
    }
    // Gives each server up to 10 s to accept a connection, trying every 50 ms.
    const auto until = deadline(10.0);
    while (Clock::now() < until) {
      int status;
      // Xvfb already exited, for instance because another server took the number after the check,
      // or Xvfb could not be run; the next number is tried.
      if (waitpid(pid, &status, WNOHANG) == pid) break;  // lost the race for this display
      if (Display* dpy = open_display(name)) {
        auto server = std::unique_ptr<XServer>(new XServer);
        server->dpy_ = dpy;
        server->name_ = name;
        server->xvfb_ = pid;
        return server;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Ends a server that never answered before trying the next number.
    end_process(pid, 2.0);
  }
  why = "no X display: DISPLAY does not open and Xvfb could not be started";
  return nullptr;
}

XServer::~XServer() {
  // The connection is closed before the server it may belong to is ended.
  if (dpy_ != nullptr) XCloseDisplay(dpy_);
  end_process(xvfb_, 5.0);
}

bool display_required() {
  const char* ci = std::getenv("CI");
  // Only the exact value "true" makes a missing display fail the test instead of skipping it.
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// Ends a still-running program, then removes the two files the tests leave and the directory;
// rmdir fails quietly if anything else is left.
KorvanProcess::~KorvanProcess() {
  end_process(pid_, 5.0);
  if (!dir_.empty()) {
    std::remove((dir_ + "/stderr.txt").c_str());
    std::remove((dir_ + "/KORVAN.SVG").c_str());  // what a test of the save file left
    rmdir(dir_.c_str());
  }
}

// Each start makes a new directory and runs the program in it, so a save file lands there. Returns
// true once forked: an exec failure shows only later, as status 127 from wait_exit.
bool KorvanProcess::start(const std::string& display, std::string& why) {
  char tmpl[] = "/tmp/korvan-x11-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    why = "cannot make a temporary directory";
    return false;
  }
  dir_ = tmpl;
  const std::string err = dir_ + "/stderr.txt";
  pid_ = fork();
  if (pid_ < 0) {
    why = "fork failed";
    pid_ = 0;
    return false;
  }
  if (pid_ == 0) {
    // 126 marks a failed chdir; if the stderr file cannot be opened, the child keeps the test's
    // stderr.
    if (chdir(dir_.c_str()) != 0) _exit(126);
    const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) dup2(fd, 2);
    // An empty name removes DISPLAY altogether, which the no-display startup test relies on.
    if (display.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", display.c_str(), 1);
    execl(KORVAN_EXE, "Korvan", static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

bool KorvanProcess::wait_exit(int& status, double seconds) {
  const auto until = deadline(seconds);
  while (pid_ > 0) {
    int st;
    if (waitpid(pid_, &st, WNOHANG) == pid_) {
      // A normal exit gives its code, a signal gives 128 plus its number, e.g. 137 for SIGKILL.
      // Setting pid_ to 0 makes later waits return false and the destructor signal nothing.
      status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      pid_ = 0;
      return true;
    }
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

// Reads the file as it stands now; a missing file gives "".
std::string KorvanProcess::stderr_text() const {
  std::ifstream in(dir_ + "/stderr.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Window> children(Display* dpy, Window w) {
  Window root_ret, parent;
  Window* kids = nullptr;
  unsigned n = 0;
  std::vector<Window> out;
  // XQueryTree lists children bottom to top in stacking order; a failed query gives an empty list.
  if (XQueryTree(dpy, w, &root_ret, &parent, &kids, &n) == 0) return out;
  out.assign(kids, kids + n);
  if (kids != nullptr) XFree(kids);
  return out;
}

namespace {

// Depth-first: the window's own name is checked first, then its children, down to `depth` levels;
// the first match wins.
Window search_title(Display* dpy, Window w, const char* title, int depth) {
  char* name = nullptr;
  if (XFetchName(dpy, w, &name) != 0 && name != nullptr) {
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    if (same) return w;
  }
  if (depth == 0) return 0;
  for (Window c : children(dpy, w))
    if (Window found = search_title(dpy, c, title, depth - 1)) return found;
  return 0;
}

}  // namespace

Window find_window_by_title(Display* dpy, const char* title, double seconds) {
  const auto until = deadline(seconds);
  do {
    // Deep enough for a window manager's frames; the program's own windows have no titles.
    if (Window w = search_title(dpy, DefaultRootWindow(dpy), title, 4)) return w;
    std::this_thread::sleep_for(kPoll);
  } while (Clock::now() < until);
  return 0;
}

namespace {

template <class Pred>
bool poll_until(double seconds, Pred pred) {
  const auto until = deadline(seconds);
  for (;;) {
    if (pred()) return true;
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

bool wait_title_gone(Display* dpy, const char* title, double seconds) {
  return poll_until(seconds,
                    [&] { return search_title(dpy, DefaultRootWindow(dpy), title, 4) == 0; });
}

namespace {

int map_state(Display* dpy, Window w) {
  XWindowAttributes a;
  // -1 for a window that no longer exists, so neither viewable nor unmapped is ever reported for
  // it.
  if (XGetWindowAttributes(dpy, w, &a) == 0) return -1;
  return a.map_state;
}

}  // namespace

bool wait_viewable(Display* dpy, Window w, double seconds) {
  return poll_until(seconds, [&] { return map_state(dpy, w) == IsViewable; });
}

bool wait_unmapped(Display* dpy, Window w, double seconds) {
  return poll_until(seconds, [&] { return map_state(dpy, w) == IsUnmapped; });
}

void click(Display* dpy, Window w, int x, int y, unsigned button) {
  int rx = 0, ry = 0;
  Window child;
  const Window root = DefaultRootWindow(dpy);
  // Moves the real pointer to the point in root coordinates, so the press goes to whichever window
  // is on top there.
  XTranslateCoordinates(dpy, w, root, x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, CurrentTime);
  XTestFakeButtonEvent(dpy, button, True, CurrentTime);
  XTestFakeButtonEvent(dpy, button, False, CurrentTime);
  // Flushes the fake events to the server before the test's next request.
  XSync(dpy, False);
}

void send_close_request(Display* dpy, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask XSendEvent delivers to the client that created the window, as a
  // window manager's close request is.
  XSendEvent(dpy, w, False, NoEventMask, &ev);
  XSync(dpy, False);
}

bool takes_close_requests(Display* dpy, Window w) {
  const Atom wanted = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  Atom* protocols = nullptr;
  int n = 0;
  // A window without a WM_PROTOCOLS property takes no close requests.
  if (XGetWMProtocols(dpy, w, &protocols, &n) == 0) return false;
  bool found = false;
  for (int k = 0; k < n; ++k) found = found || protocols[k] == wanted;
  XFree(protocols);
  return found;
}

Image grab(Display* dpy, Window w, int x, int y, int width, int height) {
  XWindowAttributes a;
  // An unviewable window gives an empty image, as does an area outside the window, whose error the
  // handler swallows; board_shown retries on empty.
  if (XGetWindowAttributes(dpy, w, &a) == 0 || a.map_state != IsViewable) return {};
  XImage* xi = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
  if (xi == nullptr) return {};
  Image img = to_image(xi, a.visual);
  XDestroyImage(xi);
  return img;
}

Image grab_window(Display* dpy, Window w) {
  XWindowAttributes a;
  if (XGetWindowAttributes(dpy, w, &a) == 0) return {};
  return grab(dpy, w, 0, 0, a.width, a.height);
}

bool wait_for_pixel(Display* dpy, Window w, int x, int y, Rgb colour, double seconds) {
  return poll_until(seconds, [&] {
    const Image img = grab(dpy, w, x, y, 1, 1);
    return !img.empty() && img.at(0, 0) == colour;
  });
}

// Returns "" once a check passes, else the last check's message, or the initial text if the window
// was never readable.
std::string wait_for_image(Display* dpy, Window w, double seconds,
                           const std::function<std::string(const Image&)>& check) {
  std::string wrong = "the window could not be read";
  poll_until(seconds, [&] {
    const Image img = grab_window(dpy, w);
    if (img.empty()) return false;
    wrong = check(img);
    return wrong.empty();
  });
  return wrong;
}

// Draws the text black on white into a pixmap exactly its width and the font's height, baseline at
// the ascent; a font the server lacks gives an empty image.
Image render_text(Display* dpy, const char* font_name, const std::string& text) {
  XFontStruct* font = XLoadQueryFont(dpy, font_name);
  if (font == nullptr) return {};
  const int width = XTextWidth(font, text.data(), static_cast<int>(text.size()));
  const int height = font->ascent + font->descent;
  const int screen = DefaultScreen(dpy);
  const Window root = RootWindow(dpy, screen);
  const Pixmap pm = XCreatePixmap(dpy, root, width, height, DefaultDepth(dpy, screen));
  GC gc = XCreateGC(dpy, pm, 0, nullptr);
  XSetFont(dpy, gc, font->fid);
  XSetForeground(dpy, gc, WhitePixel(dpy, screen));
  XFillRectangle(dpy, pm, gc, 0, 0, width, height);
  XSetForeground(dpy, gc, BlackPixel(dpy, screen));
  XDrawString(dpy, pm, gc, 0, font->ascent, text.data(), static_cast<int>(text.size()));
  XImage* xi = XGetImage(dpy, pm, 0, 0, width, height, AllPlanes, ZPixmap);
  Image img = xi ? to_image(xi, DefaultVisual(dpy, screen)) : Image();
  if (xi) XDestroyImage(xi);
  XFreeGC(dpy, gc);
  XFreePixmap(dpy, pm);
  XFreeFont(dpy, font);
  return img;
}

std::string screenshot_path(const std::string& name) {
  const std::string dir = KORVAN_SCREENSHOT_DIR;
  // The result of mkdir is ignored, since the directory usually exists already; only the last
  // level is created.
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name + ".png";
}

}  // namespace korvan::x11test
