#include "game/host.h"

namespace game {

PlayHostTable PlayHost;

}  // namespace game
