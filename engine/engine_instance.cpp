// Taking a position into an instance.  Applying a move and taking it back are inline in the
// header: the look-ahead runs them at every node.
#include "engine/engine_instance.h"

#include <cstring>

namespace korvan {

void EngineInstance::set_position(const BoardState& s) {
  std::memcpy(tab_pion, s.tab_pion, sizeof tab_pion);
  std::memcpy(adr_blanc, s.adr_blanc, kListSize);
  std::memcpy(adr_noir, s.adr_noir, kListSize);
  occ_.rebuild(tab_pion);
}

}  // namespace korvan
