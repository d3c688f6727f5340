#include "player/machine.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace korvan {

namespace {

using Colour = MachineScreen::Colour;

constexpr int kNoMoveValue = -300;                   // an instance's value when it recorded no move
constexpr int kLostSum = kInstances * kNoMoveValue;  // no instance recorded a move

unsigned wall_clock_seed() {
  return static_cast<unsigned>(std::time(nullptr));
}

// The from- and to-squares of the step at offset dp1 of a move text.
const char* step_from(const char* move, int dp1) {
  return move + dp1 + 1;
}
const char* step_to(const char* move, int dp1) {
  return move + dp1 + 3;
}

}  // namespace

void Slep(long n) {
  const std::clock_t t0 = std::clock();
  while (std::clock() <= t0 + n) {
  }
}

void choix_de(const MachineResult& result, char* bestdepl, unsigned seed) {
  std::srand(seed);
  const int r = std::rand() % result.nbre_dep;
  std::strncpy(bestdepl, result.liste_dep[r], kRowChars);
  bestdepl[kRowChars] = '\0';
}

Machine::Machine(Game& game, MachineScreen& screen, Pause pause, Search search)
    : game_(game),
      screen_(screen),
      pause_(std::move(pause)),
      search_(std::move(search)),
      clock_(wall_clock_seed),
      engines_(std::make_unique<Engines>()),
      result_(std::make_unique<MachineResult>()) {}

void Machine::play() {
  start_turn();
  search_(game_.board, game_.niveau, *engines_, *result_);
  screen_.normal_cursor();
  screen_.sync();
  if (lost()) return;
  choix_de(*result_, game_.bestdepl, clock_());
  screen_.message(kNoMessage);
  screen_.sync();
  animate();
  end_turn();
}

void Machine::start_turn() {
  screen_.busy_cursor();
  screen_.message(kEvaluating);
  screen_.sync();
  pause_(clPause / 2);
  game_.bestdepl[0] = '\0';
  *result_ = MachineResult();
  for (EngineInstance& e : *engines_) e.max_prise = 0;
}

// No instance recorded a move (the ten values sum to -3000), or those that take the most pieces
// recorded none, each of their moves looking hopeless: either way the turn has no best move to
// play, and a turn without one is lost.
bool Machine::lost() {
  if (result_->rc != kLostSum && result_->nbre_dep > 0) return false;
  screen_.message(kMachineLost);
  game_.flag = 9;
  return true;
}

void Machine::animate() {
  const char* move = game_.bestdepl;
  const int lng1 = static_cast<int>(std::strlen(move));
  // Only whole steps are played: a text is never read past its end.
  for (int dp1 = 0; dp1 + kStepLen <= lng1; dp1 += kStepLen) animate_step(dp1, lng1);
  if (lng1 < kStepLen) return;
  const char* last = move + lng1 - 2;
  game_.board.testd_b(last);
  screen_.draw_piece(sq_col(last), sq_row(last));
  screen_.sync();
  pause_(clPause);
  clear_taken(lng1);
}

void Machine::animate_step(int dp1, int lng1) {
  const char* move = game_.bestdepl;
  const char* from = step_from(move, dp1);
  const char* to = step_to(move, dp1);
  screen_.fill_square(sq_col(from), sq_row(from), Colour::kRouge);
  screen_.draw_piece(sq_col(from), sq_row(from));
  screen_.sync();
  if (dp1 == 0) pause_(clPause);
  pause_(clPause / 2);
  screen_.fill_square(sq_col(from), sq_row(from), Colour::kNoir);
  screen_.sync();
  game_.board.depl_b(from, to);
  const char code = move[dp1];
  if (code == kEmptyCode) return;
  game_.board.sup_noir(code);
  int gx = 0, gy = 0;
  game_.board.pionsaute(code, 'N', gx, gy);
  screen_.fill_disc(gy, gx, Colour::kGris);
  screen_.sync();
  pause_(clPause / 2);
  screen_.draw_piece(sq_col(to), sq_row(to));
  screen_.sync();
  if (dp1 + kStepLen < lng1) pause_(clPause / 2);
}

// The pieces taken stay under their grey discs until the whole move has been seen.
void Machine::clear_taken(int lng1) {
  const char* move = game_.bestdepl;
  for (int dp1 = 0; dp1 + kStepLen <= lng1; dp1 += kStepLen) {
    if (move[dp1] == kEmptyCode) continue;
    int gx = 0, gy = 0;
    game_.board.pionsaute(move[dp1], 'N', gx, gy);
    screen_.fill_square(gy, gx, Colour::kNoir);
    screen_.sync();
  }
}

void Machine::end_turn() {
  if (result_->winning > kWonValue) {
    screen_.message(kMachineWon);
    game_.flag = 9;
  }
  game_.sema = 1;
  game_.temp[0] = '\0';
  game_.ctrtemp = 0;
}

}  // namespace korvan
