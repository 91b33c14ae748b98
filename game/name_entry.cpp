#include "game/name_entry.h"

namespace game {

NameEntryStateTable NameEntryState;

}  // namespace game
