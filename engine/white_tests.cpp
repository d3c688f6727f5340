// Per-direction tests of the white pieces: the black tests with the colours exchanged.  A
// capture marks the taken piece with 67, which the generators lift with remet_n.
#include "board/piece_tests.h"
#include "engine/engine_instance.h"

namespace korvan {

int EngineInstance::evdp1bg1(const char* sq) {
  return man_test<WhiteSide, 1>(*this, sq);
}
int EngineInstance::evdp1bg2(const char* sq) {
  return man_test<WhiteSide, 2>(*this, sq);
}
int EngineInstance::evdp1bg3(const char* sq) {
  return man_test<WhiteSide, 3>(*this, sq);
}
int EngineInstance::evdp1bg4(const char* sq) {
  return man_test<WhiteSide, 4>(*this, sq);
}
int EngineInstance::evdp1db1(const char* sq) {
  return king_test<WhiteSide, 1>(*this, sq);
}
int EngineInstance::evdp1db2(const char* sq) {
  return king_test<WhiteSide, 2>(*this, sq);
}
int EngineInstance::evdp1db3(const char* sq) {
  return king_test<WhiteSide, 3>(*this, sq);
}
int EngineInstance::evdp1db4(const char* sq) {
  return king_test<WhiteSide, 4>(*this, sq);
}

}  // namespace korvan
