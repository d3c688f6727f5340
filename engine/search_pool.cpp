// One mutex guards the open batches and their counters; a task's data is written before its
// batch is opened and its value read after the batch's last task is counted, both under that
// mutex, so the tasks themselves need no lock.
#include "engine/search_pool.h"

#include <sched.h>

#include <algorithm>
#include <new>
#include <system_error>

namespace korvan {

SearchPool::SearchPool(int workers) {
  // Each engine is stored, in room reserved beforehand, before its thread starts: no thread
  // can be left running on an engine that a failed store freed.
  helpers_.reserve(std::max(workers, 0));
  threads_.reserve(std::max(workers, 0));
  for (int n = 0; n < workers; ++n) {
    try {
      helpers_.push_back(std::make_unique<EngineInstance>());
    } catch (const std::bad_alloc&) {
      break;
    }
    EngineInstance& h = *helpers_.back();
    try {
      threads_.emplace_back([this, &h] { work(h); });
    } catch (const std::system_error&) {
      helpers_.pop_back();
      break;  // the tasks then run on fewer threads, or on the instances' own
    }
  }
}

SearchPool::~SearchPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  has_work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int SearchPool::usable_cores() {
  cpu_set_t usable;
  if (sched_getaffinity(0, sizeof usable, &usable) != 0) return 1;
  return std::max(1, CPU_COUNT(&usable));
}

bool SearchPool::take(Batch*& batch, size_t& index) {
  if (open_.empty()) return false;
  batch = open_.front();
  return take_from(*batch, index);
}

bool SearchPool::take_from(Batch& batch, size_t& index) {
  if (batch.next == batch.tasks->size()) return false;
  index = batch.next++;
  // Once every task is taken the batch closes, wherever it stands among the open ones.
  if (batch.next == batch.tasks->size()) open_.erase(std::find(open_.begin(), open_.end(), &batch));
  return true;
}

void SearchPool::finish_task(Batch& batch) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (++batch.done == batch.tasks->size()) batch.finished.notify_one();
}

void SearchPool::work(EngineInstance& helper) {
  for (;;) {
    Batch* batch = nullptr;
    size_t index = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      has_work_.wait(lock, [this] { return stopping_ || !open_.empty(); });
      if (stopping_) return;
      take(batch, index);
    }
    evaluate((*batch->tasks)[index], helper);
    finish_task(*batch);
  }
}

void SearchPool::run(std::vector<SplitTask>& tasks, EngineInstance& self) {
  if (tasks.empty()) return;
  const BoardState back = self.position();
  const int niveau = self.niveau;
  Batch batch;
  batch.tasks = &tasks;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.push_back(&batch);
  }
  has_work_.notify_all();
  std::unique_lock<std::mutex> lock(mutex_);
  for (size_t index = 0; take_from(batch, index);) {
    lock.unlock();
    evaluate(tasks[index], self);
    lock.lock();
    ++batch.done;
  }
  batch.finished.wait(lock, [&] { return batch.done == tasks.size(); });
  lock.unlock();
  self.set_position(back);
  self.niveau = niveau;
}

#ifdef KORVAN_COUNT_MOVES
long long SearchPool::take_moves_applied() {
  std::lock_guard<std::mutex> lock(mutex_);
  long long moves = 0;
  for (auto& h : helpers_) {
    moves += h->moves_applied;
    h->moves_applied = 0;
  }
  return moves;
}
#endif

void SearchPool::evaluate(SplitTask& t, EngineInstance& engine) {
  engine.set_position(t.position);
  engine.niveau = t.niveau;
  t.value = engine.evalue_below(t.ply, t.eva_at);
}

}  // namespace korvan
