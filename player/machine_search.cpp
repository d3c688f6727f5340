// The ten searches share nothing writable but the pool, which locks for itself: every instance
// is filled before the first thread starts and read only after its own join.
#include "player/machine_search.h"

#include <pthread.h>

#include <cstring>

namespace korvan {
namespace {

void* run_evalue(void* instance) {
  static_cast<EngineInstance*>(instance)->evalue();
  return nullptr;
}

}  // namespace

void copy_var(const BoardState& game, int niveau, Engines& engines) {
  for (int n = 0; n < kInstances; ++n) {
    EngineInstance& e = engines[n];
    e.number = n + 1;
    e.set_position(game);
    e.niveau = niveau;
    e.max_prise = 0;
  }
}

void merge_instance(const EngineInstance& e, MachineResult& result) {
  result.rc += e.rc;
  if (e.max_prise > result.max_prise) {
    result.max_prise = e.max_prise;
    result.winning = e.rc;
  } else if (e.max_prise == result.max_prise && e.rc > result.winning) {
    result.winning = e.rc;
  }
}

void pool_moves(const Engines& engines, MachineResult& result) {
  for (const EngineInstance& e : engines) {
    if (e.max_prise != result.max_prise || e.rc != result.winning) continue;
    for (int r = 0; r < e.nbre_dep && result.nbre_dep < kPoolRows; ++r) {
      char* row = result.liste_dep[result.nbre_dep++];
      std::strncpy(row, e.liste_dep[r], kRowChars);
      row[kRowChars] = '\0';
    }
  }
}

void machine_search(const BoardState& game, int niveau, Engines& engines, MachineResult& result) {
  // Made once and kept for the program's life: its threads wait between turns.
  static SearchPool pool(SearchPool::usable_cores());
  machine_search_with(game, niveau, engines, result, &pool);
}

void machine_search_with(const BoardState& game, int niveau, Engines& engines,
                         MachineResult& result, SearchPool* pool) {
  result = MachineResult();
  copy_var(game, niveau, engines);
  for (EngineInstance& e : engines) e.pool = pool;
  pthread_t threads[kInstances];
  bool started[kInstances];
  for (int n = 0; n < kInstances; ++n) {
    started[n] = pthread_create(&threads[n], nullptr, run_evalue, &engines[n]) == 0;
  }
  for (int n = 0; n < kInstances; ++n) {
    // An instance whose thread could not start searches here, so that its results exist.
    if (started[n]) {
      pthread_join(threads[n], nullptr);
    } else {
      engines[n].evalue();
    }
    merge_instance(engines[n], result);
  }
  pool_moves(engines, result);
}

}  // namespace korvan
