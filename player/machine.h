// The computer's turn on the game's state: the busy display, the search of the ten instances,
// the test for a lost game, the choice of one of the best moves, and that move played step by
// step on the board while the screen shows it.  Runs on the event-loop thread; the drawing goes
// through MachineScreen so that the whole turn can run without a display.
#pragma once

#include <functional>
#include <memory>

#include "board/game.h"
#include "player/machine_screen.h"
#include "player/machine_search.h"

namespace korvan {

constexpr long clPause = 350000;  // the pause unit of the animation, in clock() ticks
constexpr int kWonValue = 299;    // a winning value above this is a won game

constexpr char kEvaluating[] = "Evaluation en cours   ";
constexpr char kMachineLost[] = "La machine a perdu    ";
constexpr char kMachineWon[] = "La machine a gagn\xe9    ";
constexpr char kNoMessage[] = "                      ";

// Waits busily until clock() has gone more than n ticks past its value at the call.
void Slep(long n);

// Copies one pooled row, drawn with rand() after srand(seed), into bestdepl.  The pool must
// hold at least one row.
void choix_de(const MachineResult& result, char* bestdepl, unsigned seed);

class Machine {
 public:
  using Pause = std::function<void(long)>;
  using Search = std::function<void(const BoardState&, int, Engines&, MachineResult&)>;
  using Clock = std::function<unsigned()>;  // the seed of each choice

  Machine(Game& game, MachineScreen& screen, Pause pause = Slep, Search search = machine_search);

  // One whole turn of the computer (the search, then the move played, or the game lost).
  void play();

  // Tests replace the wall clock that seeds the choice.
  void set_clock(Clock clock) { clock_ = std::move(clock); }
  const MachineResult& result() const { return *result_; }

 private:
  void start_turn();
  bool lost();
  void animate();
  void animate_step(int dp1, int lng1);
  void clear_taken(int lng1);
  void end_turn();

  Game& game_;
  MachineScreen& screen_;
  Pause pause_;
  Search search_;
  Clock clock_;
  std::unique_ptr<Engines> engines_;
  std::unique_ptr<MachineResult> result_;
};

}  // namespace korvan
