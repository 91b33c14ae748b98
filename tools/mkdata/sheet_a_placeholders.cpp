// Stand-ins for the sheets of this kit that are not drawn yet; each goes when
// its real sheet lands.
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {


}  // namespace mkdata
