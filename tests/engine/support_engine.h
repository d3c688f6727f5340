// Helpers for the engine tests: instances built from test positions, generator output as
// strings, an independent reference of the legal moves, and position builders.
#pragma once

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_instance.h"

namespace korvan::test {

std::unique_ptr<EngineInstance> make_instance(const BoardState& s, int number = 1);
std::unique_ptr<EngineInstance> start_instance(int number = 1);
// Instance `number` holding s, set to search at `level`.
std::unique_ptr<EngineInstance> instance(const BoardState& s, int number, int level);
// The rows an instance recorded, in order.
std::vector<std::string> recorded(const EngineInstance& e);

struct Generated {
  int count = 0;
  int nbre_prise = 0;
  int eva = 0;
  std::vector<std::string> rows;  // rows 0 .. count - 1
};

// Runs the generator that fits the piece in this slot of the side's list, on depl[1].
Generated generate(EngineInstance& e, bool white, int slot);

// The legal moves of the side to move as the engine plays them: the rows of the candidate
// pieces with the greatest capture score.  A move is written "from-to" or "fromxto:a,b,c"
// (the squares of the pieces taken, in increasing order), in standard square numbers; moves
// taking the same pieces by different paths merge.  full is set false when any generator call
// reached its 18-row cap.
std::set<std::string> engine_moves(EngineInstance& e, bool white, bool* full = nullptr);

// The same set worked out by a plain search over the board of s, written independently of the
// engine's generators (no shared code but the board layout).
std::set<std::string> reference_moves(const BoardState& s, bool white);

// The number of capture sequences of the greatest length in the reference search (0 when
// there is no capture), sequences with different landing squares counted apart.
int reference_sequences(const BoardState& s, bool white);

// The position with every piece's colour exchanged, on the same squares, kinds and slots kept.
BoardState exchange_colours(const BoardState& s);

// A random position: up to max_per_side pieces a side, men never on their crowning row.
BoardState random_position(std::mt19937& rng, int max_per_side, int king_percent);

// A position where a piece of the given kind (white, slot 0, at start) can take k black men
// in one sequence, built backwards from a random walk; landing runs of up to max_run squares.
// Further black and white pieces may be scattered (extra).  Returns false when the walk got
// stuck.
bool capture_chain(std::mt19937& rng, bool king, int k, int max_run, int extra, BoardState* out);

// A move text as readable steps, for failure messages.
std::string show(const std::vector<std::string>& rows);

}  // namespace korvan::test
