// The search of one machine turn, without a window: the game's position copied into the ten
// engine instances, their searches run side by side on ten threads (handing their subtrees to
// the helpers of a SearchPool), and their results merged and pooled as each thread is joined.
// The machine player draws its move from the pool.
#pragma once

#include <array>

#include "engine/engine_instance.h"
#include "engine/search_pool.h"

namespace korvan {

constexpr int kInstances = 10;
constexpr int kPoolRows = 64;     // rows of the pooled best moves
constexpr int kNoWinner = -3000;  // the winning value before the first merge
using Engines = std::array<EngineInstance, kInstances>;

struct MachineResult {
  MoveRow liste_dep[kPoolRows];  // the pooled best moves, rows 0 .. nbre_dep - 1
  int nbre_dep = 0;
  int max_prise = 0;        // the greatest capture count of the ten instances
  int winning = kNoWinner;  // the greatest value among the instances that reach it
  int rc = 0;               // the sum of the ten values
};

// Gives every instance its number, the game's board and lists, the level, and max_prise 0.
void copy_var(const BoardState& game, int niveau, Engines& engines);
// Folds one joined instance into the merge: capture count first, then value.
void merge_instance(const EngineInstance& e, MachineResult& result);
// Pools the rows of every instance whose pair equals the winning pair, in instance order, up
// to the pool's last row.
void pool_moves(const Engines& engines, MachineResult& result);
// The whole search: copy, ten threads, joins in order 1 to 10 with the merge after each.  The
// instances share their subtrees out to the pool's helper engines; without a pool, or with a
// pool without workers, each searches alone.
void machine_search_with(const BoardState& game, int niveau, Engines& engines,
                         MachineResult& result, SearchPool* pool);
// The same with the player's pool, made at the first turn with a worker per usable core.
void machine_search(const BoardState& game, int niveau, Engines& engines, MachineResult& result);

}  // namespace korvan
