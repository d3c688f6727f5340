// Korvan: international draughts against the computer, in an X11 window.
#include <cstdio>
#include <string>

#include "board/game.h"
#include "frontend/event_loop.h"
#include "frontend/x_screen.h"

int main() {
  static korvan::Game game;
  korvan::XScreen screen(game);
  std::string error;
  if (!screen.InitApplication(error)) {
    std::fprintf(stderr, "Korvan: %s.\n", error.c_str());
    return 1;
  }
  korvan::EventLoop loop(screen, game);
  return loop.run();
}
