// The machine's search, timed: a fixed set of positions at levels 1 to 5, the ten instances on
// ten threads as in a real turn.  For each position and level it prints the median wall and
// CPU time, the moves applied by the ten instances and a checksum of the result (the pooled
// rows and the winning pair), which must not change when the search is made faster.
//
//   korvan_bench [--quick] [--max-level N] [--runs N]
//
// --quick: levels 1 to 3, one run each.  Deep levels run once and a position stops climbing
// levels once one run takes longer than the cap, so the whole run stays within minutes.
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "player/machine_search.h"

namespace korvan {
namespace {

struct BenchPosition {
  const char* name;
  const char* pieces;  // "w43 W87 b54 B90": kind, row, column; empty for the start position
};

const BenchPosition kPositions[] = {
    {"start", ""},
    {"opening-1",
     "w01 w03 w05 w07 w09 w10 w12 w14 w16 w18 w23 w25 w27 w29 w30 w32 w34 w36 w38 w43 "
     "b61 b63 b65 b56 b69 b70 b72 b74 b67 b78 b81 b83 b85 b87 b89 b90 b92 b94 b96 b98"},
    {"opening-2",
     "w01 w03 w05 w07 w09 w10 w12 w14 w16 w18 w21 w25 w27 w29 w32 w34 w36 w38 w41 w45 "
     "b52 b61 b63 b65 b67 b69 b72 b74 b76 b78 b81 b83 b85 b87 b89 b90 b92 b94 b96 b98"},
    {"middle-1",
     "w03 w07 w10 w12 w14 w16 w21 w23 w25 w27 w32 w34 w36 w41 w45 "
     "b52 b54 b56 b58 b63 b67 b69 b72 b74 b76 b78 b83 b85 b87 b90"},
    {"middle-2",
     "w01 w05 w09 w12 w14 w18 w21 w25 w29 w30 w34 w38 w43 w47 "
     "b52 b56 b58 b61 b63 b65 b69 b72 b74 b78 b81 b85 b89 b96"},
    {"middle-3",
     "w03 w07 w12 w16 w21 w23 w27 w32 w36 w38 w41 w45 "
     "b54 b58 b61 b63 b67 b69 b72 b76 b78 b83 b87 b94"},
    {"endgame-kings-1", "W27 w45 w36 B72 b63 b58 b81"},
    {"endgame-kings-2", "W05 W50 w38 B94 B49 b61 b83"},
    {"captures", "W90 w21 w25 w32 w34 w36 w43 w45 b52 b54 b56 b63 b65 b67 b74 b76 b81"},
};

constexpr double kLevelCapSeconds = 5.0;  // a run this long ends the position's climb

void put(BoardState& s, char kind, int row, int col, int& wslot, int& bslot) {
  const bool white = kind == 'w' || kind == 'W';
  const bool king = kind == 'W' || kind == 'B';
  char* entry = white ? s.adr_blanc + 3 * wslot : s.adr_noir + 3 * bslot;
  const int slot = white ? wslot++ : bslot++;
  const int base =
      white ? (king ? kWhiteKingBase : kWhiteManBase) : (king ? kBlackKingBase : kBlackManBase);
  entry[0] = static_cast<char>('0' + row);
  entry[1] = static_cast<char>('0' + col);
  entry[2] = static_cast<char>(base + slot);
  s.tab_pion[row * 10 + col] = base + slot;
}

BoardState make_position(const char* pieces) {
  BoardState s;
  if (*pieces == '\0') {
    std::memcpy(s.adr_blanc, adr_blancini, kListSize);
    std::memcpy(s.adr_noir, adr_noirini, kListSize);
    s.init_damier();
    return s;
  }
  std::memcpy(s.adr_blanc, tabvid, kListSize);
  std::memcpy(s.adr_noir, tabvid, kListSize);
  s.raz_damier();
  int wslot = 0, bslot = 0;
  for (const char* p = pieces; *p != '\0';) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    put(s, p[0], p[1] - '0', p[2] - '0', wslot, bslot);
    p += 3;
  }
  return s;
}

double seconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

unsigned long long fnv(unsigned long long h, const void* data, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

unsigned long long checksum(const MachineResult& r) {
  unsigned long long h = 14695981039346656037ULL;
  for (int i = 0; i < r.nbre_dep; ++i) h = fnv(h, r.liste_dep[i], std::strlen(r.liste_dep[i]) + 1);
  const int pair[4] = {r.nbre_dep, r.max_prise, r.winning, r.rc};
  return fnv(h, pair, sizeof pair);
}

struct Sample {
  double wall, cpu;
  long long moves;
  unsigned long long sum;
};

Engines engines;
SearchPool pool(SearchPool::usable_cores());  // the player's pool, with its helpers' counts

Sample run_once(const BoardState& s, int level) {
  for (EngineInstance& e : engines) e.moves_applied = 0;
  pool.take_moves_applied();
  MachineResult result;
  const double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
  machine_search_with(s, level, engines, result, &pool);
  const double wall = seconds(CLOCK_MONOTONIC) - w0;
  const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
  long long moves = 0;
  for (const EngineInstance& e : engines) moves += e.moves_applied;
  moves += pool.take_moves_applied();
  return {wall, cpu, moves, checksum(result)};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Options {
  int max_level = 5;
  int runs = 5;  // at levels 1 and 2; 3 at level 3, 1 deeper
  bool quick = false;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quick") {
      o.quick = true;
      o.max_level = 3;
      o.runs = 1;
    } else if (a == "--max-level" && i + 1 < argc) {
      o.max_level = std::clamp(std::atoi(argv[++i]), 1, 5);
    } else if (a == "--runs" && i + 1 < argc) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    }
  }
  return o;
}

int runs_at(const Options& o, int level) {
  if (o.quick || level >= 4) return 1;
  return level == 3 ? std::min(o.runs, 3) : o.runs;
}

}  // namespace
}  // namespace korvan

int main(int argc, char** argv) {
  using namespace korvan;
  const Options o = parse(argc, argv);
  cpu_set_t usable;
  const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
  std::printf("cores: %d usable of %u\n", cores, std::thread::hardware_concurrency());
  std::printf("%-16s %5s %10s %10s %14s %16s\n", "position", "level", "wall s", "cpu s", "moves",
              "checksum");
  double total_wall = 0;
  long long total_moves = 0;
  unsigned long long all = 14695981039346656037ULL;
  for (const BenchPosition& p : kPositions) {
    const BoardState s = make_position(p.pieces);
    for (int level = 1; level <= o.max_level; ++level) {
      std::vector<double> walls, cpus;
      Sample last{};
      for (int r = 0; r < runs_at(o, level); ++r) {
        last = run_once(s, level);
        walls.push_back(last.wall);
        cpus.push_back(last.cpu);
      }
      const double wall = median(walls);
      std::printf("%-16s %5d %10.4f %10.4f %14lld %016llx\n", p.name, level, wall, median(cpus),
                  last.moves, last.sum);
      std::fflush(stdout);
      total_wall += wall;
      total_moves += last.moves;
      all = fnv(all, &last.sum, sizeof last.sum);
      if (wall > kLevelCapSeconds) break;
    }
  }
  std::printf("total: wall %.3f s, moves %lld, checksum %016llx\n", total_wall, total_moves, all);
  return 0;
}
