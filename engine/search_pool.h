// Helper engines on worker threads, for an instance that shares out the subtrees of its
// look-ahead.  A subtree travels as a SplitTask: the position below the moves above it and what
// the deeper plies' rules read of those moves; a helper loads it and works out the subtree's
// best value.  The instance that handed out a batch works on it too and returns only when every
// task of the batch has its value; what it then makes of the values is up to it.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine_instance.h"

namespace korvan {

struct SplitTask {
  BoardState position;          // the position once the moves above the subtree are applied
  int niveau = 1;               // the level of the turn
  int ply = 0;                  // the ply whose best value is wanted
  int eva_at[kPlies + 1] = {};  // eva of the piece moved at each ply above it
  int value = 0;                // the result
};

class SearchPool {
 public:
  // Starts up to `workers` threads, each with its own helper engine; fewer when the system
  // refuses a thread, none at worst.
  explicit SearchPool(int workers);
  ~SearchPool();
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;

  int workers() const { return static_cast<int>(threads_.size()); }

  // Fills in the value of every task.  The calling instance takes tasks of its own batch
  // while any is left, then waits for the helpers' last ones; its position is put back.
  void run(std::vector<SplitTask>& tasks, EngineInstance& self);

  // About as many workers as this process may use cores, at least one.
  static int usable_cores();

#ifdef KORVAN_COUNT_MOVES
  // Moves applied by the helpers since the last call; read between turns.
  long long take_moves_applied();
#endif

 private:
  struct Batch {
    std::vector<SplitTask>* tasks;
    size_t next = 0;  // the first task nobody took
    size_t done = 0;
    std::condition_variable finished;
  };

  void work(EngineInstance& helper);
  // Under the lock: a task nobody took yet, from the oldest open batch.
  bool take(Batch*& batch, size_t& index);
  // Under the lock: the next task of this batch that nobody took yet.
  bool take_from(Batch& batch, size_t& index);
  void finish_task(Batch& batch);
  static void evaluate(SplitTask& t, EngineInstance& engine);

  std::mutex mutex_;
  std::condition_variable has_work_;
  std::vector<Batch*> open_;  // batches with tasks nobody took yet, oldest first
  bool stopping_ = false;
  std::vector<std::unique_ptr<EngineInstance>> helpers_;
  std::vector<std::thread> threads_;
};

}  // namespace korvan
