// Stand-ins for sheets not drawn yet, so the game runs meanwhile. Each goes
// when its real sheet lands.
#include <cstdint>
#include <vector>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {


}  // namespace mkdata
