// The machine's search, timed: a fixed set of positions at levels 1 to 5, the ten instances on
// ten threads as in a real turn.  For each position and level it prints the median wall and
// CPU time, how many threads were busy on average (CPU / wall), the moves applied by the ten
// instances and a checksum of the result (the pooled rows and the winning pair).  The checksums
// are the contract of every speed-up: each is compared with the value stored below, "ok" or
// "CHANGED", and the run exits 1 when one changed.
//
//   korvan_bench [--quick] [--full] [--max-level N] [--runs N] [--position NAME]
//
// --quick: levels 1 to 3, one run each.  By default deep levels run once and a position stops
// climbing levels once one run takes longer than the cap, so the whole run stays within a few
// minutes; the levels left out are counted in the summary.  --full runs every level of every
// position without the cap: well under a minute of wall time on 8 cores, most of it middle-3
// at level 5.  --position NAME runs that position alone.
//
// The stored checksums were taken from the search as it was before any speed-up; when a change
// is meant to alter results, they must be taken again on purpose, never copied from a failing run.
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
#include "tests/support/position.h"

namespace korvan {
namespace {

constexpr int kLevels = 5;

struct BenchPosition {
  const char* name;
  const char* pieces;  // "w43 W87 b54 B90": kind, row, column; empty for the start position
  unsigned long long expected[kLevels];  // the checksum at levels 1 to 5
};

const BenchPosition kPositions[] = {
    {"start",
     "",
     {0x1ed25dff56272854ULL, 0x1ed25dff56272854ULL, 0x1ed25dff56272854ULL, 0x1ed25dff56272854ULL,
      0x1ed25dff56272854ULL}},
    {"opening-1",
     "w01 w03 w05 w07 w09 w10 w12 w14 w16 w18 w23 w25 w27 w29 w30 w32 w34 w36 w38 w43 "
     "b61 b63 b65 b56 b69 b70 b72 b74 b67 b78 b81 b83 b85 b87 b89 b90 b92 b94 b96 b98",
     {0x56ced4c51ba39292ULL, 0x56ced4c51ba39292ULL, 0x56ced4c51ba39292ULL, 0x56ced4c51ba39292ULL,
      0x56ced4c51ba39292ULL}},
    {"opening-2",
     "w01 w03 w05 w07 w09 w10 w12 w14 w16 w18 w21 w25 w27 w29 w32 w34 w36 w38 w41 w45 "
     "b52 b61 b63 b65 b67 b69 b72 b74 b76 b78 b81 b83 b85 b87 b89 b90 b92 b94 b96 b98",
     {0xe8a2fa5aa9184c6cULL, 0xea342aab40f5bda6ULL, 0xea342aab40f5bda6ULL, 0xea342aab40f5bda6ULL,
      0xea342aab40f5bda6ULL}},
    {"middle-1",
     "w03 w07 w10 w12 w14 w16 w21 w23 w25 w27 w32 w34 w36 w41 w45 "
     "b52 b54 b56 b58 b63 b67 b69 b72 b74 b76 b78 b83 b85 b87 b90",
     {0x2639cbe33911a61bULL, 0xb10432149d12c376ULL, 0x3f419d02e036b4dfULL, 0x3f419d02e036b4dfULL,
      0x3f419d02e036b4dfULL}},
    {"middle-2",
     "w01 w05 w09 w12 w14 w18 w21 w25 w29 w30 w34 w38 w43 w47 "
     "b52 b56 b58 b61 b63 b65 b69 b72 b74 b78 b81 b85 b89 b96",
     {0x2588d0bab9d7070eULL, 0x08a8cfe3c09307c8ULL, 0x08a8cfe3c09307c8ULL, 0xe2d921a862fb1915ULL,
      0xe2d921a862fb1915ULL}},
    {"middle-3",
     "w03 w07 w12 w16 w21 w23 w27 w32 w36 w38 w41 w45 "
     "b54 b58 b61 b63 b67 b69 b72 b76 b78 b83 b87 b94",
     {0x73af9ae8d1fefb36ULL, 0x19413b648d748d30ULL, 0x27073bce92443864ULL, 0x73af9ae8d1fefb36ULL,
      0x73af9ae8d1fefb36ULL}},
    {"endgame-kings-1",
     "W27 w45 w36 B72 b63 b58 b81",
     {0x624a6e4a8774098dULL, 0x624a6e4a8774098dULL, 0x624a6e4a8774098dULL, 0x624a6e4a8774098dULL,
      0x624a6e4a8774098dULL}},
    {"endgame-kings-2",
     "W05 W50 w38 B94 B49 b61 b83",
     {0x972ad3331d4f4a89ULL, 0x972ad3331d4f4a89ULL, 0x972ad3331d4f4a89ULL, 0x972ad3331d4f4a89ULL,
      0x972ad3331d4f4a89ULL}},
    {"captures",
     "W90 w21 w25 w32 w34 w36 w43 w45 b52 b54 b56 b63 b65 b67 b74 b76 b81",
     {0xa3af502d27308860ULL, 0x37b2dc276b346c79ULL, 0x3767807974baca0cULL, 0xb5f6dc4945832ec6ULL,
      0x3767807974baca0cULL}},
    // Kings of both sides among men, and captures of three or four pieces open to either side.
    {"kings-both-1",
     "W43 w81 w74 W45 w29 w30 w27 b87 b18 b23 b72 b76 b10 B38 b56",
     {0x3986caf46dbbebffULL, 0x0518cab9089fedf6ULL, 0x96eecb2488251699ULL, 0x96eecb2488251699ULL,
      0x96eecb2488251699ULL}},
    {"kings-both-2",
     "w45 w41 w14 W16 W83 B01 b67 b38 b34 b90 B63 b94",
     {0xf28acf6770e66634ULL, 0xf28acf6770e66634ULL, 0xf28acf6770e66634ULL, 0x6aaacc0b7a8a3f1cULL,
      0x6aaacc0b7a8a3f1cULL}},
    {"kings-both-3",
     "w50 w27 W01 w45 w43 W21 b87 b96 b18 b12 b16 b10 B89 b61 b70",
     {0xefbf7441a6183909ULL, 0x0360bc066a95b658ULL, 0x1667741306648bdeULL, 0xefbf7441a6183909ULL,
      0xefbf7441a6183909ULL}},
    {"kings-both-4",
     "w27 w32 W47 w49 w36 w87 w89 w45 b76 b25 b43 b63 B78 B65",
     {0xf1b44910d21861aaULL, 0xfe54571e65313cd7ULL, 0xfe54571e65313cd7ULL, 0x438456be305ee7a3ULL,
      0x438456be305ee7a3ULL}},
    // White's man takes five; black, with a king, has captures of two.
    {"capture-of-five",
     "w74 W18 w81 w21 w41 w12 w65 w34 b52 B14 b70 b38 b10 b54 b58 b92 b83",
     {0xb73c289aedbab367ULL, 0x70252e6afc96bb9fULL, 0xe5f32d40885c1403ULL, 0xcfdb18fd8810d96bULL,
      0xcfacc63e919d9d1cULL}},
    // Black can take four, white three: the greatest capture changes side from ply to ply.
    {"captures-both-sides",
     "w10 w38 w58 w70 w09 w87 w76 W74 w18 B92 b98 b32 b96 b63 b78 b50",
     {0x8fc4930ba5988c33ULL, 0xbb5f9a27d214729aULL, 0xc6d19a6e81dfde12ULL, 0xbbba3d50e7d52c00ULL,
      0xbbba3d50e7d52c00ULL}},
    // The white king on 70 takes seven men in one flying capture.
    {"king-takes-seven",
     "W70 w63 w36 w41 w81 w78 b23 b25 b27 b47 b54 b61 b18 b85 b49 b94 b12 B96",
     {0xfb764f648bfb97b4ULL, 0x81d84f895bb1eedfULL, 0xa33f97b824ff1762ULL, 0x81d84f895bb1eedfULL,
      0xc0c797662a80d87bULL}},
    // Small positions whose level-4 and level-5 results hang on which ply's eva goes where and
    // on which captures open plies 14 and 16.
    {"deep-rules-1",
     "w49 w32 w58 w52 w69 w54 w45 b27 B76 b67 b65 b61",
     {0xb9f4fb70cbfd3c7eULL, 0x1adfa0f8946daf1cULL, 0xe030e8fa32f2efe3ULL, 0x715cea8ea636f0b3ULL,
      0x124ae912430aae30ULL}},
    {"deep-rules-2",
     "w43 w72 w52 w50 w07 w45 B27 b74 b67 b81 b38 b29 b90",
     {0xe44b401fa079827dULL, 0x21aee8a0550c5ce0ULL, 0x1ecfa03ff6a08c54ULL, 0x7c37a0701109b6eeULL,
      0xc861f2ced870f009ULL}},
};

constexpr double kLevelCapSeconds = 5.0;  // a run this long ends the position's climb

// "" is the start position.
BoardState make_position(const char* pieces) {
  return *pieces == '\0' ? test::start_position() : test::from_squares(pieces);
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
  int max_level = kLevels;
  int runs = 5;  // at levels 1 and 2; 3 at level 3, 1 deeper
  bool quick = false;
  bool full = false;
  const char* position = nullptr;  // null: every position
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quick") {
      o.quick = true;
      o.max_level = 3;
      o.runs = 1;
    } else if (a == "--full") {
      o.full = true;
      o.max_level = kLevels;
    } else if (a == "--max-level" && i + 1 < argc) {
      o.max_level = std::clamp(std::atoi(argv[++i]), 1, kLevels);
    } else if (a == "--runs" && i + 1 < argc) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--position" && i + 1 < argc) {
      o.position = argv[++i];
    } else {
      std::fprintf(stderr, "korvan_bench: unknown argument %s\n", a.c_str());
      return false;
    }
  }
  if (o.position == nullptr) return true;
  for (const BenchPosition& p : kPositions) {
    if (std::strcmp(p.name, o.position) == 0) return true;
  }
  std::fprintf(stderr, "korvan_bench: no position named %s; there are:", o.position);
  for (const BenchPosition& p : kPositions) std::fprintf(stderr, " %s", p.name);
  std::fprintf(stderr, "\n");
  return false;
}

int runs_at(const Options& o, int level) {
  if (o.quick || level >= 4) return 1;
  return level == 3 ? std::min(o.runs, 3) : o.runs;
}

}  // namespace
}  // namespace korvan

int main(int argc, char** argv) {
  using namespace korvan;
  Options o;
  if (!parse(argc, argv, o)) return 2;
  cpu_set_t usable;
  const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
  std::printf("cores: %d usable of %u\n", cores, std::thread::hardware_concurrency());
  std::printf("%-19s %5s %9s %9s %6s %12s %16s %s\n", "position", "level", "wall s", "cpu s",
              "busy", "moves", "checksum", "check");
  double total_wall = 0, total_cpu = 0;
  long long total_moves = 0;
  int matched = 0, changed = 0, left_out = 0;
  for (const BenchPosition& p : kPositions) {
    if (o.position != nullptr && std::strcmp(p.name, o.position) != 0) continue;
    const BoardState s = make_position(p.pieces);
    bool capped = false;
    for (int level = 1; level <= o.max_level; ++level) {
      if (capped) {
        ++left_out;
        continue;
      }
      std::vector<double> walls, cpus;
      Sample last{};
      // Every run is checked, not only the last: a result that differs between runs of the
      // same search is a fault of its own (a race between the threads).
      bool same = true;
      for (int r = 0; r < runs_at(o, level); ++r) {
        last = run_once(s, level);
        walls.push_back(last.wall);
        cpus.push_back(last.cpu);
        same = same && last.sum == p.expected[level - 1];
      }
      const double wall = median(walls), cpu = median(cpus);
      std::printf("%-19s %5d %9.4f %9.4f %6.2f %12lld %016llx %s\n", p.name, level, wall, cpu,
                  wall > 0 ? cpu / wall : 0.0, last.moves, last.sum, same ? "ok" : "CHANGED");
      std::fflush(stdout);
      ++(same ? matched : changed);
      total_wall += wall;
      total_cpu += cpu;
      total_moves += last.moves;
      capped = !o.full && wall > kLevelCapSeconds;
    }
  }
  std::printf("total: wall %.3f s, cpu %.3f s, moves %lld\n", total_wall, total_cpu, total_moves);
  std::printf("checksums: %d ok, %d CHANGED", matched, changed);
  if (left_out > 0)
    std::printf(", %d levels not run (past the %.0f s cap; --full runs them)", left_out,
                kLevelCapSeconds);
  std::printf(changed == 0 ? ": every result as expected\n" : ": RESULTS CHANGED\n");
  return changed == 0 ? 0 : 1;
}
