#include "tools/mkdata/mkdata.h"

namespace mkdata {

void BuildSound(const Context&) {}

}  // namespace mkdata
