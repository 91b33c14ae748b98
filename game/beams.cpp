#include "game/beams.h"

namespace game {

BeamTableTable BeamTable;
BeamStateTable BeamState;

void BeamAttack(int32_t /*x*/, int32_t /*y*/, int32_t /*a*/, int32_t /*b*/) {}

}  // namespace game
